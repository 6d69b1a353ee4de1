// Every test program runs with the main run loop on the test thread, a manual clock, and a
// home folder of its own; after each test the loop settles and shared state is cleared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UiState.h"

namespace {

class ResetBetweenTests : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    auto& loop = platform::RunLoop::main();
    loop.settle();
    loop.reset();
    platform::resetUiState();
    platform::NotificationCenter::defaultCenter().removeAll();
    platform::Settings::clearOverrides();
    if (const char* home = std::getenv("MOVIRA_HOME")) {
      std::filesystem::remove_all(home);
      std::filesystem::create_directories(home);
    }
    platform::UserDefaults::resetStandard();
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string home = (std::filesystem::temp_directory_path() / "movira-test-XXXXXX").string();
  if (!mkdtemp(home.data())) return 1;
  setenv("MOVIRA_HOME", home.c_str(), 1);
  auto& loop = platform::RunLoop::main();
  loop.attachToCurrentThread();
  loop.setClock(std::make_shared<platform::ManualClock>());
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(home);
  return result;
}
