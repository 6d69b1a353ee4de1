/*
 * Implements a timer whose state is guarded by its own mutex, so the run loop and other threads
 * can read it or move it. The action always runs outside that mutex.
 */
#include "platform/foundation/Timer.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {

std::shared_ptr<Timer> Timer::scheduled(Seconds interval, bool repeats, std::function<void()> action) {
  auto& loop = RunLoop::main();
  auto timer = std::make_shared<Timer>(interval, repeats, std::move(action), loop.now() + interval);
  loop.addTimer(timer);
  return timer;
}

Timer::Timer(Seconds interval, bool repeats, std::function<void()> action, Seconds firstFire)
    : interval_(interval), repeats_(repeats), action_(std::move(action)), fireDate_(firstFire) {}

void Timer::invalidate() {
  std::function<void()> released;
  std::lock_guard lock(mutex_);
  valid_ = false;
  // released is declared before the lock, so the action's captures are destroyed after the mutex
  // is freed; a capture whose destructor reached this timer would otherwise take the mutex twice.
  released.swap(action_);  // what the action holds goes with the timer
}

bool Timer::isValid() const {
  std::lock_guard lock(mutex_);
  return valid_;
}

Seconds Timer::fireDate() const {
  std::lock_guard lock(mutex_);
  return fireDate_;
}

void Timer::setFireDate(Seconds date) {
  std::lock_guard lock(mutex_);
  fireDate_ = date;
}

void Timer::fire(Seconds now) {
  std::function<void()> action;
  {
    std::lock_guard lock(mutex_);
    if (!valid_) return;
    action = action_;
    if (repeats_ && interval_.count() > 0) {
      // Missed firings are skipped, as a busy loop would skip them.
      const double missed = std::floor((now - fireDate_).count() / interval_.count());
      // With an interval of 2 s, a fire date of 10 and now at 15.5, missed is 2 and the next date
      // is 16, the first one after now.
      fireDate_ += interval_ * (missed + 1);
    } else {
      valid_ = false;
    }
  }
  // A zero or negative interval makes even a repeating timer fire once.
  if (!repeats_ || interval_.count() <= 0) {
    std::lock_guard lock(mutex_);
    action_ = nullptr;
  }
  if (action) action();
}

}  // namespace platform
