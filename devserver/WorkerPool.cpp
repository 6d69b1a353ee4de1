/*
 * Runs the bounded pool that the HTTP library hands connections to. One mutex guards the queue,
 * the idle count and the stop flag. `enqueue` blocks while the queue is full and starts a thread
 * only when queued jobs outnumber idle workers. Workers take jobs first in, first out and wake a
 * blocked `enqueue` after each take.
 */
#include "devserver/WorkerPool.h"

namespace devserver {

WorkerPool::WorkerPool(std::size_t workers, std::size_t waiting) : workersBound_(workers), waitingBound_(waiting) {}

WorkerPool::~WorkerPool() { shutdown(); }

void WorkerPool::enqueue(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  roomMade_.wait(lock, [this] { return jobs_.size() < waitingBound_ || stopping_; });
  jobs_.push_back(std::move(job));
  // For example, with one idle worker and two jobs now queued, 1 < 2, so a new thread starts if
  // fewer than workersBound_ exist.
  if (idle_ < jobs_.size() && workers_.size() < workersBound_) workers_.emplace_back([this] { work(); });
  jobArrived_.notify_one();
}

void WorkerPool::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  jobArrived_.notify_all();
  roomMade_.notify_all();
  for (auto& worker : workers_) {
    if (worker.joinable()) worker.join();
  }
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      // Once stopping_ is set, a worker keeps taking jobs until the queue is empty and only then
      // returns.
      jobArrived_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
      --idle_;
      // Connections already taken are served to the end, so each is closed.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Notified after the lock is released and the job removed, so an enqueue waiting on a full
    // queue can add its job.
    roomMade_.notify_one();
    job();
  }
}

}  // namespace devserver
