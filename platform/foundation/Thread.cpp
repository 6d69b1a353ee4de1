/*
 * Keeps a registry of every started worker thread, so that the main run loop can join the finished
 * ones and all of them can be cancelled together. Each thread ends by marking its state finished
 * and posting joinFinished to the main run loop. Thread::cancelled reads the thread's flag through
 * a thread-local pointer that the thread sets before its body runs.
 */
#include "platform/foundation/Thread.h"

#include <list>
#include <mutex>
#include <thread>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

struct Tracked {
  std::thread thread;
  std::shared_ptr<Thread::State> state;
  Thread::CancelFlag cancel;
};

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

std::list<Tracked>& registry() {
  static std::list<Tracked> threads;
  return threads;
}

// How many Cancelling live now; under the registry's mutex.
int cancellings = 0;

// The calling tracked thread's flag; kept alive by the thread's body.
thread_local const std::atomic<bool>* ownCancel = nullptr;

void launch(std::function<void()> body, std::shared_ptr<Thread::State> state, Thread::CancelFlag cancel = nullptr) {
  if (!cancel) cancel = std::make_shared<std::atomic<bool>>(false);
  state->executing = true;
  std::lock_guard lock(registryMutex());
  // A thread launched while a Cancelling lives starts with its flag already set, so its first
  // cancelled() check is true.
  if (cancellings > 0) cancel->store(true);
  std::thread t([body = std::move(body), state, cancel] {
    ownCancel = cancel.get();
    body();
    state->executing = false;
    state->finished = true;
    RunLoop::main().post([] { Thread::joinFinished(); });
  });
  // The entry is pushed under the same lock the thread was created under, and the joinFinished
  // that the thread posts must take that lock, so it always finds the entry.
  registry().push_back({std::move(t), std::move(state), std::move(cancel)});
}

}  // namespace

void Thread::detachNew(std::function<void()> body, CancelFlag cancel) {
  launch(std::move(body), std::make_shared<State>(), std::move(cancel));
}

Thread::Thread(std::function<void()> body) : body_(std::move(body)), state_(std::make_shared<State>()) {}

void Thread::start() {
  if (started_) return;
  started_ = true;
  launch(body_, state_);
}

size_t Thread::running() {
  std::lock_guard lock(registryMutex());
  size_t n = 0;
  for (const auto& t : registry()) n += t.state->finished ? 0 : 1;
  return n;
}

void Thread::joinFinished() {
  std::list<Tracked> done;
  {
    std::lock_guard lock(registryMutex());
    auto& all = registry();
    for (auto it = all.begin(); it != all.end();) {
      if (it->state->finished) {
        // splice moves the node without copying it, and it++ steps past the node before the node
        // leaves the list.
        done.splice(done.end(), all, it++);
      } else {
        ++it;
      }
    }
  }
  // The threads are joined after the lock is released, so running() and launch are not held up
  // while a thread finishes posting.
  for (auto& t : done) t.thread.join();
}

bool Thread::cancelled() { return ownCancel && ownCancel->load(); }

Thread::Cancelling::Cancelling() {
  std::lock_guard lock(registryMutex());
  ++cancellings;
  for (const auto& t : registry()) t.cancel->store(true);
}

// Flags set while it lived stay set; only threads launched after it ends start uncancelled.
Thread::Cancelling::~Cancelling() {
  std::lock_guard lock(registryMutex());
  --cancellings;
}

void performOnMainThread(std::function<void()> task) { RunLoop::main().post(std::move(task)); }

void performOnMainThreadAndWait(const std::function<void()>& task) { RunLoop::main().postAndWait(task); }

}  // namespace platform
