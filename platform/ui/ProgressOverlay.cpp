/*
 * Keeps the single overlay in one static record; every show or dismiss replaces the whole record,
 * after invalidating any pending close timer. Success and error schedule a one-shot timer that
 * calls dismiss after the display time, while the busy status stays until it is dismissed.
 */
#include "platform/ui/ProgressOverlay.h"

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace platform {

namespace {

struct Shown {
  ProgressOverlay::State state = ProgressOverlay::State::Hidden;
  std::string status;
  bool blocks = false;
  std::shared_ptr<Timer> closing;
};

Shown& shown() {
  static Shown overlay;
  return overlay;
}

void replace(ProgressOverlay::State state, const std::string& status, bool blocks) {
  assertMainThread();
  auto& overlay = shown();
  // Otherwise an earlier success's timer could dismiss a newer status.
  if (overlay.closing) overlay.closing->invalidate();
  overlay = Shown{state, status, blocks, nullptr};
}

void showFor(ProgressOverlay::State state, const std::string& status, std::optional<Seconds> displayTime) {
  replace(state, status, false);
  // Set after replace, which clears the timer; with no display time given, the box closes after 2
  // seconds.
  shown().closing = Timer::scheduled(displayTime.value_or(ProgressOverlay::kDefaultDisplayTime), false,
                                     [] { ProgressOverlay::dismiss(); });
}

}  // namespace

void ProgressOverlay::showWithStatus(const std::string& status, bool letTouchesThrough) {
  replace(State::Status, status, !letTouchesThrough);
}

void ProgressOverlay::showSuccessWithStatus(const std::string& status, std::optional<Seconds> displayTime) {
  showFor(State::Success, status, displayTime);
}

void ProgressOverlay::showErrorWithStatus(const std::string& status, std::optional<Seconds> displayTime) {
  showFor(State::Error, status, displayTime);
}

void ProgressOverlay::dismiss() { replace(State::Hidden, "", false); }

ProgressOverlay::State ProgressOverlay::state() { return shown().state; }

std::string ProgressOverlay::status() { return shown().status; }

bool ProgressOverlay::blocksTouches() { return shown().blocks; }

}  // namespace platform
