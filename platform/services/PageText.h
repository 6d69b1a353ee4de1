#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a person reads of a page that a web view shows.
struct PageText {
  // Deeper nesting than this is not read, as browsers keep to about the same: the page shows
  // one line that says so.
  static constexpr std::size_t kDeepestNesting = 512;

  // What the reading of one page may take, in memory and in its process's CPU time: a
  // page that needs more shows one line that says so.
  struct Limits {
    std::size_t memory;
    std::chrono::nanoseconds cpuTime;
  };
  static constexpr Limits kLimits{std::size_t{512} << 20, std::chrono::seconds(5)};

  std::optional<std::string> title;
  // One line per block (heading, paragraph, list item, table row), in document order.
  std::vector<std::string> lines;

  // An HTML page (or one whose type the server did not name) is parsed: its title, and the
  // text that shows, leaving out scripts, styles and the head. Any other page is its text as
  // it came, line by line. The text is as the page has it: the terminal tames it when drawn.
  // An HTML page is read in a process of its own within the limits, so that no page can
  // take more of the app; one whose reading is cancelled (the cancel flag set) shows nothing.
  static PageText of(const std::string& content, const std::string& mimeType, const Limits& limits = kLimits,
                     const std::atomic<bool>* cancel = nullptr);
  // An HTML page read here, within the memory given but not bounded in time.
  static PageText readHtml(const std::string& html, std::size_t memory);
};

}  // namespace platform
