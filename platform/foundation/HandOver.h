#pragma once

#include <memory>
#include <utility>

#include "platform/foundation/Thread.h"

namespace platform {

// Runs work on a new tracked worker thread and hands its outcome to the owner on the main
// thread, the worker waiting until receive has run. The worker holds the owner weakly: an
// owner that has gone meanwhile receives nothing.
template <typename Owner, typename Work, typename Receive>
void workThenHandOver(const std::shared_ptr<Owner>& owner, Work work, Receive receive) {
  Thread::detachNew(
      [weak = std::weak_ptr<Owner>(owner), work = std::move(work), receive = std::move(receive)]() mutable {
        auto outcome = work();
        performOnMainThreadAndWait([&] {
          if (auto alive = weak.lock()) receive(*alive, std::move(outcome));
        });
      });
}

// Lets a worker's hold on an object go on the main thread, so that the object, when that was
// the last hold, ends there and not on the worker.
template <typename Held>
void releaseOnMainThread(std::shared_ptr<Held> held) {
  performOnMainThread([held = std::move(held)] {});
}

}  // namespace platform
