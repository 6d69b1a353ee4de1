#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/UrlRequest.h"

namespace platform {

class Timer;
class UrlConnection;

enum class UrlRequestCachePolicy {
  // Always asks the server.
  ReloadIgnoringLocalCacheData,
  // A stored reply for the address answers, whatever its age; the server only without one.
  ReturnCacheDataElseLoad,
};

// What an HTTP server answered before the body: the address it came from (after any
// redirects), the status and the headers.
struct HttpUrlResponse {
  std::string url;
  int statusCode = 0;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Every operation is optional.
class UrlConnectionDelegate {
 public:
  virtual ~UrlConnectionDelegate() = default;
  virtual void connectionDidReceiveResponse(UrlConnection&, const HttpUrlResponse&) {}
  virtual void connectionDidReceiveData(UrlConnection&, const std::string& /*data*/) {}
  virtual void connectionDidFinishLoading(UrlConnection&) {}
  virtual void connectionDidFailWithError(UrlConnection&, const std::string& /*errorDescription*/) {}
};

// An HTTP load that does not block: the transfer runs on a worker thread and every callback
// arrives on the main run loop, in order: the response, its bytes, then the end or a failure.
// The request's time-out runs on the run loop's clock; when it passes first the transfer is
// given up and the delegate hears a failure. Once cancelled, timed out, ended or released,
// the connection calls nothing more, even what was already on its way. Main thread only.
class UrlConnection : public std::enable_shared_from_this<UrlConnection> {
 public:
  static constexpr const char* kTimedOut = "The request timed out.";

  // Starts the load at once.
  static std::shared_ptr<UrlConnection> connectionWithRequest(UrlRequest request, UrlRequestCachePolicy policy,
                                                              std::weak_ptr<UrlConnectionDelegate> delegate);
  ~UrlConnection();
  UrlConnection(const UrlConnection&) = delete;
  UrlConnection& operator=(const UrlConnection&) = delete;

  void cancel();
  const UrlRequest& originalRequest() const { return request_; }

  // The transfer's events, handed to the main thread.
  struct Event;
  struct Transfer;

 private:
  UrlConnection(UrlRequest request, UrlRequestCachePolicy policy, std::weak_ptr<UrlConnectionDelegate> delegate);
  void start();
  void deliver(const Event& event);
  void end();

  const UrlRequest request_;
  const UrlRequestCachePolicy policy_;
  std::weak_ptr<UrlConnectionDelegate> delegate_;
  std::shared_ptr<Transfer> transfer_;
  std::shared_ptr<Timer> timeout_;
  bool ended_ = false;
  // The body so far, for the cache, while it may still be kept.
  HttpUrlResponse response_;
  std::string body_;
  bool cacheable_ = true;
};

}  // namespace platform
