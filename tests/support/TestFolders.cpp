/*
 * Gives tests fresh folders under $MOVIRA_HOME, sets the umask for a scope, and reads permission
 * bits.
 */
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace testsupport {

std::filesystem::path freshFolder() {
  static std::atomic<int> folders = 0;
  const char* home = std::getenv("MOVIRA_HOME");
  if (!home) ADD_FAILURE() << "MOVIRA_HOME must name the test's home folder";
  // The static counter keeps the names run1, run2, … unique for the whole process. Without
  // MOVIRA_HOME the folder lands under the current directory.
  const std::filesystem::path folder = std::filesystem::path(home ? home : ".") / ("run" + std::to_string(++folders));
  std::filesystem::create_directories(folder);
  return folder;
}

ScopedUmask::ScopedUmask(mode_t mask) : kept_(::umask(mask)) {}

ScopedUmask::~ScopedUmask() { ::umask(kept_); }

int modeOf(const std::filesystem::path& path) {
  struct stat status {};
  // lstat reports a symbolic link's own mode, not its target's.
  if (::lstat(path.c_str(), &status) != 0) return -1;
  return static_cast<int>(status.st_mode & 07777);
}

}  // namespace testsupport
