/*
 * Tests makePrivateFolders, which should create each missing level with mode 0700 under any umask,
 * leave existing levels as they are, return false without error when nothing is made, and give
 * not_a_directory when a file blocks the path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/PrivateFolder.h"
#include "support/TestFolders.h"

namespace {

namespace fs = std::filesystem;
using testsupport::freshFolder;
using testsupport::modeOf;

// An open umask would leave the levels world-writable, one that takes the owner's bits would
// stop the next level from being made: either way each level made is the owner's alone.
TEST(PrivateFolder, EachLevelMadeIsTheOwnersOnlyWhateverTheUmask) {
  for (const mode_t mask : {0000, 0022, 0277}) {
    const fs::path base = freshFolder();
    // mkdir's mode is reduced by the umask, so the chmod after it fixes "kept" at exactly 0755 for
    // the later check.
    ASSERT_EQ(::mkdir((base / "kept").c_str(), 0755), 0);
    ::chmod((base / "kept").c_str(), 0755);
    // The test mask takes effect only after "kept" exists, so only the levels makePrivateFolders
    // creates are made under it.
    const testsupport::ScopedUmask umask(mask);
    std::error_code error;
    EXPECT_TRUE(platform::makePrivateFolders(base / "kept" / "a" / "b", error)) << std::oct << mask;
    EXPECT_FALSE(error) << std::oct << mask << ": " << error.message();
    EXPECT_EQ(modeOf(base / "kept" / "a"), 0700) << std::oct << mask;
    EXPECT_EQ(modeOf(base / "kept" / "a" / "b"), 0700) << std::oct << mask;
    EXPECT_EQ(modeOf(base / "kept"), 0755) << "a folder that was there is left as it is";

    ::chmod((base / "kept" / "a").c_str(), 0750);
    // With both levels already present the call returns false, so its result means something was
    // made, not that the path exists.
    EXPECT_FALSE(platform::makePrivateFolders(base / "kept" / "a" / "b" / "", error)) << "nothing left to make";
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(modeOf(base / "kept" / "a"), 0750) << "nor changed the next time";
  }
}

TEST(PrivateFolder, AFileInTheWayIsNoFolder) {
  const fs::path file = freshFolder() / "a-file";
  std::ofstream(file) << "not a folder";
  // Both the file itself and a path running through it must fail with not_a_directory.
  for (const fs::path& folder : {file, file / "below"}) {
    std::error_code error;
    EXPECT_FALSE(platform::makePrivateFolders(folder, error)) << folder;
    EXPECT_EQ(error, std::errc::not_a_directory) << folder << ": " << error.message();
  }
}

}  // namespace
