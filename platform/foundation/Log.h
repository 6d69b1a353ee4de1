#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The system log: one plain line per call, no levels.
void logLine(const std::string& line);

// Where log lines go; by default standard error. Returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

// Collects every line written while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(const std::string& text) const;

 private:
  LogSink previous_;
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
