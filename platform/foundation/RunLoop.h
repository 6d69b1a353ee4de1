#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

class Timer;

// The main run loop: tasks handed over from any thread, and timers on its clock.
// The thread that attaches to it is the main thread.
class RunLoop {
 public:
  static RunLoop& main();

  void setClock(std::shared_ptr<Clock> clock);
  Clock& clock() const;
  Seconds now() const;

  void attachToCurrentThread();
  bool isCurrentThread() const;

  // Queues the task for the main thread; never runs it inline.
  void post(std::function<void()> task);
  // Runs the task on the main thread and returns when it has run; inline on the main thread.
  void postAndWait(const std::function<void()>& task);

  void addTimer(std::shared_ptr<Timer> timer);

  // Runs queued tasks and due timers until nothing more is due at the current time.
  void runUntilIdle();
  // Manual clock only: moves the clock forward, firing every timer at its own time, in order.
  void advance(Seconds by);
  // Manual clock only: as advance, but the clock stands still until the work of each firing
  // has settled, as if every request were answered at once.
  void advanceSettling(Seconds by);
  // Runs tasks until every worker thread has ended and nothing is queued, waiting in real
  // time for at most the given bound. Returns false when the bound ran out.
  bool settle(Seconds bound = Seconds(15));
  // Runs until stop(), waiting in real time for tasks and timers.
  void run();
  void stop();
  // Drops every queued task and timer (used between tests).
  void reset();

 private:
  RunLoop();
  bool runOneDueTimer();
  // Moves the manual clock to each timer's time up to the end, running step at each.
  void advanceBy(Seconds by, const std::function<void()>& step);
  bool runOneTask();
  Seconds nextFireDate() const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::shared_ptr<Clock> clock_;
  std::thread::id owner_;
  bool stopped_ = false;
};

// Debug builds check that views and screen state are only touched on the main thread.
void assertMainThread();

}  // namespace platform
