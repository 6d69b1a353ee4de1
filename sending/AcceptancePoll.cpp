#include "sending/AcceptancePoll.h"

namespace movira {

AcceptancePoll::AcceptancePoll(platform::Seconds interval, std::function<void()> pass)
    : interval_(interval), pass_(std::move(pass)) {}

void AcceptancePoll::start() {
  stop();
  goodsTimer_ = platform::Timer::scheduled(interval_, true, pass_);
}

void AcceptancePoll::stop() {
  if (goodsTimer_) goodsTimer_->invalidate();
  goodsTimer_ = nullptr;
}

void AcceptancePoll::passNowOrStart() {
  if (isRunning()) {
    pass_();
  } else {
    start();
  }
}

bool AcceptancePoll::isRunning() const { return goodsTimer_ && goodsTimer_->isValid(); }

}  // namespace movira
