#pragma once

#include <cstddef>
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

  // The bytes of text it holds, the measure of the log's bound.
  std::size_t bytes() const {
    std::size_t total = method.size() + endpoint.size() + contentType.size() + body.size();
    for (const auto& [key, value] : form.pairs()) total += key.size() + value.size();
    return total;
  }
};

// The requests received, oldest first, so tests can see what a client really sent. A server
// that runs for days, or is sent large bodies, keeps only the latest ones that fit the bound.
class RequestLog {
 public:
  explicit RequestLog(std::size_t maxBytes) : maxBytes_(maxBytes) {}

  void record(ReceivedRequest request) {
    std::lock_guard lock(mutex_);
    bytes_ += request.bytes();
    requests_.push_back(std::move(request));
    while (bytes_ > maxBytes_) {
      bytes_ -= requests_.front().bytes();
      requests_.pop_front();
    }
  }

  std::vector<ReceivedRequest> all() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
  }

 private:
  const std::size_t maxBytes_;
  mutable std::mutex mutex_;
  std::deque<ReceivedRequest> requests_;
  std::size_t bytes_ = 0;
};

}  // namespace devserver
