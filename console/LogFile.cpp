#include "console/LogFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/Text.h"

namespace movira {

namespace {

namespace fs = std::filesystem;

// "2026-12-13 00:05:01.123" in the machine's time zone, as a person reads the file.
std::string localTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis));
  return std::string(text) + fraction;
}

class File {
 public:
  explicit File(int fd) : fd_(fd) {}
  ~File() { ::close(fd_); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  void write(const std::string& line) {
    // One line per call, tamed, so that a file read on a terminal cannot drive it either.
    const std::string text = localTime() + " " + platform::terminalLine(line) + "\n";
    std::lock_guard lock(mutex_);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t wrote = ::write(fd_, text.data() + done, text.size() - done);
      if (wrote <= 0) return;
      done += static_cast<std::size_t>(wrote);
    }
  }

 private:
  std::mutex mutex_;
  const int fd_;
};

}  // namespace

bool logToFile(const fs::path& file) {
  std::error_code ignored;
  platform::makePrivateFolders(file.parent_path(), ignored);
  // Not through a link someone else placed there.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  auto sink = std::make_shared<File>(fd);
  platform::setLogSink([sink](const std::string& line) { sink->write(line); });
  return true;
}

}  // namespace movira
