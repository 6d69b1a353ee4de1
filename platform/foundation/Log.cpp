/*
 * Sends every log line to one replaceable sink kept behind a mutex. logLine copies the sink under
 * the lock and calls it outside, so a sink may itself log or swap sinks without deadlock.
 * LogCapture swaps in a collecting sink and restores the previous one when destroyed, so captures
 * must end in reverse order of their start.
 */
#include "platform/foundation/Log.h"

#include <iostream>
#include <memory>
#include <mutex>

#include "platform/foundation/Text.h"

namespace platform {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

LogSink& currentSink() {
  // A log line on the terminal stays one tamed line, whatever it holds.
  static LogSink sink = [](const std::string& line) { std::cerr << terminalLine(line) << '\n'; };
  return sink;
}

}  // namespace

void logLine(const std::string& line) {
  LogSink sink;
  {
    std::lock_guard lock(sinkMutex());
    sink = currentSink();
  }
  if (sink) sink(line);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard lock(sinkMutex());
  LogSink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

struct LogCapture::Shared {
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : shared_(std::make_shared<Shared>()) {
  // The sink holds its own reference to the shared lines, so they outlive the capture if a logLine
  // call still holds a copy of this sink.
  previous_ = setLogSink([shared = shared_](const std::string& line) {
    std::lock_guard lock(shared->mutex);
    shared->lines.push_back(line);
  });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->lines;
}

bool LogCapture::contains(const std::string& text) const {
  for (const auto& line : lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
