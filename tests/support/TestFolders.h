#pragma once

#include <filesystem>

namespace testsupport {

// A new folder under the test's home folder ($MOVIRA_HOME, emptied after each test).
std::filesystem::path freshFolder();

}  // namespace testsupport
