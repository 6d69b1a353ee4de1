#pragma once

#include <atomic>
#include <chrono>

namespace platform {

// Time on a clock, in seconds since the clock started.
using Seconds = std::chrono::duration<double>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Seconds now() const = 0;
  // A manual clock only moves when told to; the run loop never waits on it in real time.
  virtual bool isManual() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  Seconds now() const override;
  bool isManual() const override { return false; }

 private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
 public:
  Seconds now() const override { return Seconds(now_.load()); }
  bool isManual() const override { return true; }
  void set(Seconds t) { now_.store(t.count()); }

 private:
  std::atomic<double> now_{0.0};
};

}  // namespace platform
