#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/FormFields.h"

namespace devserver {

// One request as the server received it.
struct ReceivedRequest {
  std::string method;
  std::string endpoint;  // the path under the base path, as "cus/send.do"
  std::string contentType;
  std::string body;
  FormFields form;
};

// The requests received, oldest first, so tests can see what a client really sent. A server
// that runs for days polled every few seconds keeps only the latest ones.
class RequestLog {
 public:
  static constexpr std::size_t kKept = 10000;

  void record(ReceivedRequest request) {
    std::lock_guard lock(mutex_);
    if (requests_.size() == kKept) requests_.pop_front();
    requests_.push_back(std::move(request));
  }

  std::vector<ReceivedRequest> all() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
  }

 private:
  mutable std::mutex mutex_;
  std::deque<ReceivedRequest> requests_;
};

}  // namespace devserver
