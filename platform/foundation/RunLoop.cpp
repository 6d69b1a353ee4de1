/*
 * Drives the main thread: a FIFO queue of tasks and a list of timers under one mutex, with a
 * condition variable that post, addTimer and stop signal. Each step takes one task or the earliest
 * due timer under the lock and runs it outside, so tasks and timers can post more work. Time comes
 * from a replaceable clock; with the manual clock, advance and advanceSettling step it to each
 * timer's fire date in turn, while run and settle wait in real time.
 */
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <cassert>
#include <future>
#include <limits>

#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"

namespace platform {

// The thread that first calls main() owns the loop until attachToCurrentThread moves it.
RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()), owner_(std::this_thread::get_id()) {}

RunLoop& RunLoop::main() {
  static RunLoop loop;
  return loop;
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(mutex_);
  clock_ = std::move(clock);
}

Clock& RunLoop::clock() const {
  std::lock_guard lock(mutex_);
  // The reference stays good only until setClock replaces the clock.
  return *clock_;
}

// A copy of the pointer, so that a clock replaced meanwhile stays alive for the reading.
Seconds RunLoop::now() const {
  std::shared_ptr<Clock> current;
  {
    std::lock_guard lock(mutex_);
    current = clock_;
  }
  return current->now();
}

void RunLoop::attachToCurrentThread() {
  std::lock_guard lock(mutex_);
  owner_ = std::this_thread::get_id();
}

bool RunLoop::isCurrentThread() const {
  std::lock_guard lock(mutex_);
  return owner_ == std::this_thread::get_id();
}

void RunLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_all();
}

void RunLoop::postAndWait(const std::function<void()>& task) {
  // Running inline on the main thread avoids waiting for a task that only this thread could run.
  if (isCurrentThread()) {
    task();
    return;
  }
  auto done = std::make_shared<std::promise<void>>();
  auto finished = done->get_future();
  post([task, done] {
    task();
    done->set_value();
  });
  finished.wait();
}

void RunLoop::addTimer(std::shared_ptr<Timer> timer) {
  {
    std::lock_guard lock(mutex_);
    timers_.push_back(std::move(timer));
  }
  wake_.notify_all();
}

bool RunLoop::runOneTask() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  task();
  return true;
}

bool RunLoop::runOneDueTimer() {
  const Seconds t = now();
  std::shared_ptr<Timer> due;
  {
    std::lock_guard lock(mutex_);
    // Timers leave the list only here, once invalid; firing alone does not remove one.
    std::erase_if(timers_, [](const auto& timer) { return !timer->isValid(); });
    for (const auto& timer : timers_) {
      // Only the earliest due timer fires per call: with timers at 3 s and 5 s and now at 6 s, the
      // 3 s one runs and the next call picks the other; on a tie the earlier listed wins.
      if (timer->fireDate() <= t && (!due || timer->fireDate() < due->fireDate())) due = timer;
    }
  }
  if (!due) return false;
  due->fire(t);
  return true;
}

void RunLoop::runUntilIdle() {
  // Tasks go first: a timer fires only when the queue is empty, and the loop ends when neither is
  // left.
  while (runOneTask() || runOneDueTimer()) {
  }
}

Seconds RunLoop::nextFireDate() const {
  std::lock_guard lock(mutex_);
  Seconds next(std::numeric_limits<double>::infinity());
  for (const auto& timer : timers_) {
    if (timer->isValid()) next = std::min(next, timer->fireDate());
  }
  return next;
}

void RunLoop::advance(Seconds by) {
  advanceBy(by, [this] { runUntilIdle(); });
}

void RunLoop::advanceSettling(Seconds by) {
  advanceBy(by, [this] { settle(); });
}

void RunLoop::advanceBy(Seconds by, const std::function<void()>& step) {
  auto* manual = dynamic_cast<ManualClock*>(&clock());
  assert(manual && "advance needs the manual clock");
  const Seconds target = manual->now() + by;
  step();
  // Each pass jumps to the earliest pending fire date, so timers added by a step within the span
  // also fire; from 0 with by 10 and timers at 3 and 7, the clock stops at 3, then 7, then 10.
  for (Seconds next = nextFireDate(); next <= target; next = nextFireDate()) {
    // max keeps the clock from moving back when a timer is already overdue.
    manual->set(std::max(manual->now(), next));
    step();
  }
  manual->set(target);
  step();
}

bool RunLoop::settle(Seconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(bound);
  for (;;) {
    runUntilIdle();
    Thread::joinFinished();
    std::unique_lock lock(mutex_);
    // Settled means no queued task and no running worker thread.
    if (tasks_.empty() && Thread::running() == 0) {
      lock.unlock();
      // A thread may have ended since the join above; it must not outlive the settling.
      Thread::joinFinished();
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Wakes on a posted task or after 5 ms, since the predicate watches only the queue and thread
    // endings must be polled.
    wake_.wait_for(lock, std::chrono::milliseconds(5), [this] { return !tasks_.empty(); });
  }
}

void RunLoop::run() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = false;
  }
  for (;;) {
    runUntilIdle();
    const Seconds next = nextFireDate();
    std::unique_lock lock(mutex_);
    if (stopped_) return;
    auto ready = [this] { return stopped_ || !tasks_.empty(); };
    // With the manual clock or no valid timer, only a task or stop can wake the loop, as real time
    // passing makes no timer due.
    if (clock_->isManual() || next == Seconds(std::numeric_limits<double>::infinity())) {
      wake_.wait(lock, ready);
    } else {
      // A timer already overdue gives a zero wait instead of a negative one.
      const Seconds wait = std::max(Seconds(0), next - clock_->now());
      wake_.wait_for(lock, std::chrono::duration_cast<std::chrono::nanoseconds>(wait), ready);
    }
  }
}

void RunLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

void RunLoop::reset() {
  std::deque<std::function<void()>> tasks;
  std::vector<std::shared_ptr<Timer>> timers;
  {
    std::lock_guard lock(mutex_);
    tasks.swap(tasks_);
    timers.swap(timers_);
  }
  // Timers are invalidated after the swap, outside the lock, so any holder sees them dead; the
  // dropped tasks are destroyed with the local deque, also outside the lock.
  for (auto& timer : timers) timer->invalidate();
}

void assertMainThread() { assert(RunLoop::main().isCurrentThread() && "main thread only"); }

}  // namespace platform
