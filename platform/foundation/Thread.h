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

  // Starts a tracked thread that nobody keeps. Every tracked thread has a cancel flag, which
  // its work heeds through cancelled(); a body may hand over its own, to share it.
  static void detachNew(std::function<void()> body, CancelFlag cancel = nullptr);

  explicit Thread(std::function<void()> body);
  void start();
  bool isExecuting() const { return state_->executing.load(); }

  // Number of tracked threads that have not ended yet.
  static size_t running();
  // Joins every tracked thread that has ended.
  static void joinFinished();
  // Whether the calling thread is a tracked thread whose cancel flag is set: long work on a
  // worker (a request, a page's reading) looks, to end early.
  static bool cancelled();

  // While one lives, every tracked thread is cancelled, also one started meanwhile: the quit
  // holds one, so that no worker holds it, nor one that a worker's outcome or a timer starts.
  class Cancelling {
   public:
    Cancelling();
    ~Cancelling();
    Cancelling(const Cancelling&) = delete;
    Cancelling& operator=(const Cancelling&) = delete;
  };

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
