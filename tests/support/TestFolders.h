#pragma once

#include <sys/types.h>

#include <filesystem>

namespace testsupport {

// A new folder under the test's home folder ($MOVIRA_HOME, emptied after each test).
std::filesystem::path freshFolder();

// The process's umask while it lives; the earlier one comes back when it goes.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask);
  ~ScopedUmask();
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t kept_;
};

// The permission bits of the file or folder (0700, 0600), or -1 when there is none.
int modeOf(const std::filesystem::path& path);

}  // namespace testsupport
