#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace devserver {

// The server's workers, started as connections find none idle up to a bound, with a bound on
// the connections that wait for one: when that bound is reached, the accept loop waits too,
// and further clients wait in the kernel's queue instead of holding a descriptor and memory
// here each.
class WorkerPool : public httplib::TaskQueue {
 public:
  WorkerPool(std::size_t workers, std::size_t waiting);
  ~WorkerPool() override;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void enqueue(std::function<void()> job) override;
  void shutdown() override;

 private:
  void work();

  const std::size_t workersBound_;
  const std::size_t waitingBound_;
  std::size_t idle_ = 0;
  std::mutex mutex_;
  std::condition_variable jobArrived_;
  std::condition_variable roomMade_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace devserver
