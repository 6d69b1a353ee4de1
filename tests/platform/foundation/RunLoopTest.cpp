/*
 * Tests timers on the main run loop's manual clock, the perform-on-main-thread helpers, and
 * NotificationCenter's synchronous posting, owner-bound observers and removal during a post.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

using namespace platform;
using namespace std::chrono_literals;

TEST(RunLoop, RepeatingTimerFiresAtEachIntervalOnTheManualClock) {
  auto& loop = RunLoop::main();
  const Seconds start = loop.now();
  std::vector<double> firedAt;
  auto timer = Timer::scheduled(5s, true, [&] { firedAt.push_back((loop.now() - start).count()); });
  // 4.9s stays short of the first 5s date; the further 10.1s reaches 15s, firing at 5, 10 and 15
  // with now() reading each fire date rather than the end of the advance.
  loop.advance(4.9s);
  EXPECT_TRUE(firedAt.empty());
  loop.advance(10.1s);
  EXPECT_EQ(firedAt, (std::vector<double>{5, 10, 15}));
  // After invalidate, a further 10s that passes the 20s and 25s dates fires nothing.
  timer->invalidate();
  loop.advance(10s);
  EXPECT_EQ(firedAt.size(), 3u);
}

TEST(RunLoop, AdvanceSettlingLetsTheWorkOfEachFiringEndBeforeTheNext) {
  auto& loop = RunLoop::main();
  const Seconds start = loop.now();
  std::vector<double> handedBackAt;
  auto timer = Timer::scheduled(5s, true, [&] {
    Thread::detachNew([&] {
      performOnMainThreadAndWait([&] { handedBackAt.push_back((loop.now() - start).count()); });
    });
  });
  // Each firing starts a detached thread that waits on the main loop; advanceSettling lets that
  // round trip finish before moving on, so each push records its own firing's time.
  loop.advanceSettling(15s);
  EXPECT_EQ(handedBackAt, (std::vector<double>{5, 10, 15}));
  timer->invalidate();
}

TEST(RunLoop, OneShotTimersFireOnceInDateOrder) {
  auto& loop = RunLoop::main();
  std::vector<int> order;
  Timer::scheduled(2s, false, [&] { order.push_back(2); });
  auto moved = Timer::scheduled(5s, false, [&] { order.push_back(3); });
  Timer::scheduled(1s, false, [&] { order.push_back(1); });
  // Moving the 5s timer to 3s puts it between the others, so firing follows fire dates, not
  // scheduling order: 1, 2, 3.
  moved->setFireDate(loop.now() + 3s);
  loop.advance(10s);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  // A one-shot timer is no longer valid once it has fired.
  EXPECT_FALSE(moved->isValid());
}

TEST(RunLoop, PerformAndWaitBlocksTheWorkerUntilTheMainLoopRanTheTask) {
  auto& loop = RunLoop::main();
  std::atomic<bool> ranOnMain{false};
  std::atomic<bool> workerSawIt{false};
  Thread::detachNew([&] {
    performOnMainThreadAndWait([&] { ranOnMain = loop.isCurrentThread(); });
    workerSawIt = ranOnMain.load();
  });
  // settle must return true, and by then the worker has finished as well, since running() reads
  // zero.
  EXPECT_TRUE(loop.settle());
  EXPECT_TRUE(ranOnMain);
  EXPECT_TRUE(workerSawIt);
  EXPECT_EQ(Thread::running(), 0u);
}

TEST(RunLoop, PerformWithoutWaitingRunsLaterOnTheMainThread) {
  auto& loop = RunLoop::main();
  bool ran = false;
  // The task is only queued here; it runs when runUntilIdle drives the loop.
  performOnMainThread([&] { ran = true; });
  EXPECT_FALSE(ran);
  loop.runUntilIdle();
  EXPECT_TRUE(ran);
}

TEST(NotificationCenter, DeliversBeforePostReturnsAndNeverToAGoneOwner) {
  auto& center = NotificationCenter::defaultCenter();
  std::vector<std::string> seen;
  auto owner = std::make_shared<int>(0);
  center.addObserver("goodsMove", owner, [&](const Notification& n) { seen.push_back(n.object.get<std::string>()); });
  // An empty name hears every notification; the owned observer was added first and is heard first.
  center.addObserver("", [&](const Notification& n) { seen.push_back("any:" + n.name); });
  center.post("goodsMove", "first");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "any:goodsMove"}));
  // With the owner released its observer is skipped, so the second post reaches only the catch-all
  // one, leaving three entries.
  owner.reset();
  center.post("goodsMove", "second");
  EXPECT_EQ(seen.back(), "any:goodsMove");
  EXPECT_EQ(seen.size(), 3u);
}

TEST(NotificationCenter, AnObserverRemovedByAnEarlierHandlerHearsNothingMore) {
  auto& center = NotificationCenter::defaultCenter();
  std::vector<std::string> seen;
  NotificationCenter::Token second = 0;
  center.addObserver("pushNotification", [&](const Notification&) {
    seen.push_back("first");
    center.removeObserver(second);
  });
  // The token is filled in after the first observer exists; the first handler's removal takes
  // effect within the same post, so "second" never runs.
  second = center.addObserver("pushNotification", [&](const Notification&) { seen.push_back("second"); });
  center.post("pushNotification");
  center.post("pushNotification");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
}
