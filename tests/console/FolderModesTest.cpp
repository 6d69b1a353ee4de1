// The folders the app makes for its data and its log hold what is the user's own: under an
// open umask they are still the owner's alone, as the files in them are.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "console/LogFile.h"
#include "console/StartChecks.h"
#include "platform/foundation/Log.h"
#include "support/TestFolders.h"

namespace movira::consoletest {
namespace {

namespace fs = std::filesystem;
using testsupport::modeOf;

TEST(FolderModes, TheDataAndLogFoldersAreTheOwnersOnlyUnderAnOpenUmask) {
  const fs::path base = testsupport::freshFolder();
  const testsupport::ScopedUmask open(0);
  EXPECT_EQ(homeFolderProblem(base / "share" / "movira"), std::nullopt);
  {
    // The file takes the log's lines; the test's own sink comes back after.
    const platform::LogCapture kept;
    ASSERT_TRUE(logToFile(base / "state" / "movira" / "movira.log"));
  }
  for (const char* folder : {"share", "share/movira", "state", "state/movira"}) {
    EXPECT_EQ(modeOf(base / folder), 0700) << folder;
  }
  EXPECT_EQ(modeOf(base / "state" / "movira" / "movira.log"), 0600);
}

}  // namespace
}  // namespace movira::consoletest
