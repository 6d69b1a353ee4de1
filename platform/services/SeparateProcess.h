#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace platform {

// Work on outside input whose cost the code cannot bound from inside (a parser that may loop
// long without a call back to us) runs in a process of its own, forked from this one, as a
// phone's web view renders in a process of its own: the kernel ends it at its CPU-time limit,
// and it is killed at once when the cancel flag is set.
struct SeparateProcess {
  enum class Ending { Done, OutOfTime, Failed, Cancelled };
  struct Outcome {
    Ending ending;
    // What the work answered; empty unless Done.
    std::string output;
  };

  // Runs the work in the forked process and hands back what it answered. The work must touch
  // nothing that another thread may hold a lock on: it runs in a copy of this process where
  // only its own thread goes on. Failed when no process could be made or the work failed.
  static Outcome run(const std::function<std::string()>& work, std::chrono::nanoseconds cpuTime,
                     const std::atomic<bool>* cancel);
};

}  // namespace platform
