#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace devserver {

// One request as the server read it.
struct HttpRequest {
  std::string method;
  std::string target;  // as sent: the path and any "?query"
  std::string host;    // the Host header; empty when absent
  std::string contentType;
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string contentType;
  std::string body;
};

// How much of the server one client may hold, in time and in bytes.
struct HttpLimits {
  // A request's line, headers and body must all arrive within this of its first byte.
  std::chrono::milliseconds requestDeadline{10000};
  // A kept-alive connection that begins no new request within this is closed.
  std::chrono::milliseconds idleDeadline{5000};
  std::size_t headerBytes = 8192;  // the request line and headers together
  std::size_t bodyBytes = 8192;    // the largest form that any endpoint takes
  // Connections beyond this wait in the listen backlog until others close.
  std::size_t connections = 10000;
  // Every connection is served by these threads, made at start.
  unsigned threads = 4;
};

// What a server serves: its answers, and its refusals in its own words.
class HttpSite {
 public:
  virtual ~HttpSite() = default;
  // May throw: the client then gets refusal(500), and the reason goes to the log.
  virtual HttpReply answer(const HttpRequest& request) = 0;
  // The reply for a request refused with this status: 400, 413, 431 or 500.
  virtual HttpReply refusal(int status) const = 0;
};

}  // namespace devserver
