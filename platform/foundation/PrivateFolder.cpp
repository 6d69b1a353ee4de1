#include "platform/foundation/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>

namespace platform {

namespace fs = std::filesystem;

bool makePrivateFolders(const fs::path& folder, std::error_code& error) {
  error.clear();
  bool made = false;
  fs::path level;
  for (const auto& part : folder) {
    level /= part;
    if (::mkdir(level.c_str(), 0700) != 0) {
      const int failure = errno;
      std::error_code ignored;
      if (fs::is_directory(level, ignored)) continue;
      error = failure == EEXIST ? std::make_error_code(std::errc::not_a_directory)
                                : std::error_code(failure, std::generic_category());
      return made;
    }
    made = true;
    // The umask may have taken bits from the owner too, who needs them to make the next level.
    if (::chmod(level.c_str(), 0700) != 0) {
      error = std::error_code(errno, std::generic_category());
      return made;
    }
  }
  return made;
}

}  // namespace platform
