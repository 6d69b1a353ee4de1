#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"

namespace platform {

// A real worker thread. Even a "detached" thread is tracked, so that the run loop can settle
// and shutdown can join every thread that was started.
class Thread {
 public:
  using CancelFlag = std::shared_ptr<std::atomic<bool>>;

  // Starts a tracked thread that nobody keeps. A body that heeds a cancel flag may hand it
  // over, so that cancelAll() can end the thread early.
  static void detachNew(std::function<void()> body, CancelFlag cancel = nullptr);

  explicit Thread(std::function<void()> body);
  void start();
  bool isExecuting() const { return state_->executing.load(); }

  // Number of tracked threads that have not ended yet.
  static size_t running();
  // Joins every tracked thread that has ended.
  static void joinFinished();
  // Sets the cancel flag of every tracked thread that has one: at quit, before the join, so
  // that no such thread holds the quit.
  static void cancelAll();

  struct State {
    std::atomic<bool> executing{false};
    std::atomic<bool> finished{false};
  };

 private:
  std::function<void()> body_;
  std::shared_ptr<State> state_;
  bool started_ = false;
};

// Main-thread hand-over for worker code.
void performOnMainThread(std::function<void()> task);
void performOnMainThreadAndWait(const std::function<void()>& task);

}  // namespace platform
