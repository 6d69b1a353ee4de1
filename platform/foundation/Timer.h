#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/foundation/Clock.h"

namespace platform {

// A one-shot or repeating timer on the main run loop's clock. The run loop keeps a scheduled
// timer alive until it is invalidated; a one-shot timer invalidates itself after firing.
class Timer : public std::enable_shared_from_this<Timer> {
 public:
  static std::shared_ptr<Timer> scheduled(Seconds interval, bool repeats, std::function<void()> action);

  Timer(Seconds interval, bool repeats, std::function<void()> action, Seconds firstFire);

  void invalidate();
  bool isValid() const;
  Seconds fireDate() const;
  // Moves the next firing; a date in the past fires at the next turn of the run loop.
  void setFireDate(Seconds date);
  Seconds interval() const { return interval_; }
  bool repeats() const { return repeats_; }

  // Called by the run loop when the fire date has come.
  void fire(Seconds now);

 private:
  const Seconds interval_;
  const bool repeats_;
  std::function<void()> action_;
  mutable std::mutex mutex_;
  Seconds fireDate_;
  bool valid_ = true;
};

}  // namespace platform
