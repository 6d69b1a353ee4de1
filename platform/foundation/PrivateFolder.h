#pragma once

#include <filesystem>
#include <system_error>

namespace platform {

// Makes the folder with every level of it that is missing, each readable by its owner only
// (0700) whatever the umask, since what the programs keep there is the user's own. A level
// that exists already is left as it is. Answers whether it made any level; at a level that
// it cannot make, or that is no folder, it sets the error and stops.
bool makePrivateFolders(const std::filesystem::path& folder, std::error_code& error);

}  // namespace platform
