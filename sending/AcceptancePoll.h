#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"

namespace movira {

// The timer of the acceptance poll: at most one repeating timer on the main run loop, whose
// every firing runs one pass. The timer ends with the poll, so the pass never outlives it.
class AcceptancePoll {
 public:
  AcceptancePoll(platform::Seconds interval, std::function<void()> pass);
  ~AcceptancePoll() { stop(); }
  AcceptancePoll(const AcceptancePoll&) = delete;
  AcceptancePoll& operator=(const AcceptancePoll&) = delete;

  // Anew: a running timer is stopped and the first pass comes one interval later.
  void start();
  void stop();
  // While running, one pass at once and the schedule stays; otherwise it starts.
  void passNowOrStart();
  bool isRunning() const;

 private:
  platform::Seconds interval_;
  std::function<void()> pass_;
  std::shared_ptr<platform::Timer> goodsTimer_;
};

}  // namespace movira
