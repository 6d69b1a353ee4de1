#pragma once

#include <string>
#include <vector>

namespace platform {

// The phone's call facility. Nothing dials here: every number handed over is recorded, in
// order, for tests and the terminal front end. Main thread only.
class Telephony {
 public:
  static Telephony& shared();

  void call(const std::string& number);
  const std::vector<std::string>& calls() const { return calls_; }
  void reset() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace platform
