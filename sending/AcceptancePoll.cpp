/*
 * Wraps one repeating timer whose firings run the given pass, skipping a firing while the flag
 * shows a pass still open; passEnded clears that flag.
 */
#include "sending/AcceptancePoll.h"

namespace movira {

AcceptancePoll::AcceptancePoll(platform::Seconds interval, std::function<void()> pass)
    : interval_(interval), pass_(std::move(pass)) {}

void AcceptancePoll::start() {
  stop();
  goodsTimer_ = platform::Timer::scheduled(interval_, true, [this] { pass(); });
}

void AcceptancePoll::stop() {
  if (goodsTimer_) goodsTimer_->invalidate();
  goodsTimer_ = nullptr;
}

void AcceptancePoll::passNowOrStart() {
  if (isRunning()) {
    pass();
  } else {
    start();
  }
}

bool AcceptancePoll::isRunning() const { return goodsTimer_ && goodsTimer_->isValid(); }

void AcceptancePoll::pass() {
  // A firing that lands mid-pass is dropped, not queued.
  if (passing_) return;
  passing_ = true;
  pass_();
}

}  // namespace movira
