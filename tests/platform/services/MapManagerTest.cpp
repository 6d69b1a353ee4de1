/*
 * Tests that MapManager passes network state codes to its delegate only after start() and becomes
 * MapManager::current() from then on. It must not keep its delegate alive or call one that is
 * gone, and current() is null once the manager is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/services/MapManager.h"

namespace platform {
namespace {

class RecordingDelegate : public MapGeneralDelegate {
 public:
  void onGetNetworkState(int errorCode) override { codes.push_back(errorCode); }
  std::vector<int> codes;
};

TEST(MapManager, ReportsNetworkStateToItsDelegateOnceStarted) {
  auto manager = std::make_shared<MapManager>();
  auto delegate = std::make_shared<RecordingDelegate>();
  // This code comes before start(), so the delegate must never see it; only 0 and -1 are expected.
  manager->reportNetworkState(2);
  EXPECT_FALSE(manager->isStarted());
  EXPECT_TRUE(manager->start(delegate));
  EXPECT_EQ(MapManager::current(), manager);
  manager->reportNetworkState(0);
  manager->reportNetworkState(-1);
  EXPECT_EQ(delegate->codes, (std::vector<int>{0, -1}));
}

TEST(MapManager, ADelegateThatIsGoneHearsNothing) {
  auto manager = std::make_shared<MapManager>();
  auto delegate = std::make_shared<RecordingDelegate>();
  manager->start(delegate);
  delegate.reset();
  manager->reportNetworkState(1);  // must not reach a destroyed delegate
  manager.reset();
  EXPECT_EQ(MapManager::current(), nullptr);
}

}  // namespace
}  // namespace platform
