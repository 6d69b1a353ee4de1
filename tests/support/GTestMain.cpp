// Every test program runs with the main run loop on the test thread, a manual clock, a home
// folder of its own and a back end that refuses; after each test the loop settles and shared
// state is cleared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/UrlCache.h"
#include "platform/services/Camera.h"
#include "platform/services/LocationSimulator.h"
#include "platform/services/PaymentApp.h"
#include "platform/services/PushClient.h"
#include "platform/services/SharingKit.h"
#include "platform/services/Telephony.h"
#include "platform/ui/UiState.h"

namespace {

class ResetBetweenTests : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override {
    auto& loop = platform::RunLoop::main();
    // A thread still running would act on the next test's state.
    if (!loop.settle()) ADD_FAILURE() << "a worker thread was still running when the test ended";
    loop.reset();
    platform::resetUiState();
    platform::LocationSimulator::shared().reset();
    platform::PushClient::shared().reset();
    platform::SharingKit::shared().reset();
    platform::Telephony::shared().reset();
    platform::Camera::shared().reset();
    platform::UrlCache::shared().removeAllCachedResponses();
    platform::PaymentApp::shared().reset();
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
  // Nothing listens on port 1: a test that forgets its own server is refused at once.
  setenv("MOVIRA_SERVER_URL", "http://127.0.0.1:1/qmx_server/", 1);
  auto& loop = platform::RunLoop::main();
  loop.attachToCurrentThread();
  loop.setClock(std::make_shared<platform::ManualClock>());
  testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(home);
  return result;
}
