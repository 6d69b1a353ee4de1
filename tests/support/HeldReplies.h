#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "support/TestHttpServer.h"

namespace testsupport {

// A back end that answers late: requests to a held path wait until the test lets them go,
// so that the test can turn the main loop meanwhile. Every held request goes once released;
// later requests are answered at once.
class HeldReplies {
 public:
  explicit HeldReplies(TestHttpServer& server) : server_(server), opened_(gate_.get_future().share()) {}
  ~HeldReplies() { release(); }
  HeldReplies(const HeldReplies&) = delete;
  HeldReplies& operator=(const HeldReplies&) = delete;

  // Requests to the path wait for the release, then get the handler's reply.
  void hold(const std::string& path, TestHttpServer::Handler handler) {
    server_.handle(path, [handler = std::move(handler), gate = opened_](const ReceivedRequest& request) {
      gate.wait();
      return handler(request);
    });
  }
  void hold(const std::string& path, const std::string& reply) {
    hold(path, [reply](const ReceivedRequest&) { return CannedReply{reply}; });
  }

  void release() {
    if (!released_) gate_.set_value();
    released_ = true;
  }

  // Runs the main loop until the condition holds, while a held worker keeps settle from
  // ending; bounded in real time.
  static bool runUntil(const std::function<bool()>& done) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > bound) return false;
      platform::RunLoop::main().runUntilIdle();
      std::this_thread::yield();
    }
    return true;
  }

 private:
  TestHttpServer& server_;
  std::promise<void> gate_;
  std::shared_future<void> opened_;
  bool released_ = false;
};

}  // namespace testsupport
