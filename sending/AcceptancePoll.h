#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace movira {

// The timer of the acceptance poll: at most one repeating timer on the main run loop, whose
// every firing starts one pass. A pass runs its requests off the main thread and tells the
// poll when it has ended; until then no other pass starts, so passes never overlap. The
// timer ends with the poll, so no firing outlives it.
class AcceptancePoll {
 public:
  AcceptancePoll(platform::Seconds interval, std::function<void()> pass);
  ~AcceptancePoll() { stop(); }
  AcceptancePoll(const AcceptancePoll&) = delete;
  AcceptancePoll& operator=(const AcceptancePoll&) = delete;

  // Anew: a running timer is stopped and the first pass comes one interval later.
  void start();
  // Stops the timer; a pass under way goes on to its end.
  void stop();
  // While running, one pass at once and the schedule stays; otherwise it starts.
  void passNowOrStart();
  bool isRunning() const;
  // The pass under way has ended.
  void passEnded() { passing_ = false; }

 private:
  // A pass still under way already reaches every key, the newest too.
  void pass();

  platform::Seconds interval_;
  std::function<void()> pass_;
  std::shared_ptr<platform::Timer> goodsTimer_;
  bool passing_ = false;
};

}  // namespace movira
