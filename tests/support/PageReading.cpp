/*
 * Builds HTML pages of at least kCraftedBytes (1 MiB) for the page-reading tests, and reports the
 * CPU time of reaped child processes.
 */
#include "support/PageReading.h"

#include <sys/resource.h>

#include <cstddef>

namespace testsupport {

namespace {

constexpr std::size_t kCraftedBytes = 1 << 20;

}  // namespace

std::string copyingPage() {
  std::string html = "<p>";
  for (int i = 0; i < 100; ++i) html += "<b id=" + std::to_string(i) + ">";
  html += "</p>";
  while (html.size() < kCraftedBytes) html += "<p>x</p>";
  return html;
}

std::string manyAttributesPage(const std::string& text) {
  std::string html = "<p";
  // Attributes a0, a1, … are appended until the opening tag alone reaches 1 MiB; the text comes
  // only after it.
  for (int i = 0; html.size() < kCraftedBytes; ++i) html += " a" + std::to_string(i);
  return html + ">" + text;
}

std::chrono::microseconds reapedChildrenCpuTime() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto of = [](const timeval& t) { return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec); };
  return of(usage.ru_utime) + of(usage.ru_stime);
}

}  // namespace testsupport
