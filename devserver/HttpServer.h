#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "devserver/HttpExchange.h"

namespace devserver {

// The threads that serve could not be made (a thread or memory limit); the reason is told.
class ServingThreadsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An HTTP/1.1 server for clients that may be slow, idle or hostile: every connection waits on
// a few threads made at start, each request within its deadline and bounds (HttpLimits).
class HttpServer {
 public:
  HttpServer(HttpSite& site, HttpLimits limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on host:port (0 takes a free port) and starts serving; returns the bound port.
  // Throws std::runtime_error when it cannot listen, ServingThreadsError when it cannot make
  // its threads; nothing then runs.
  int start(const std::string& host, int port);
  // Closes every connection and waits for the threads.
  void stop();
  bool running() const { return running_ != nullptr; }

 private:
  struct Running;

  HttpSite& site_;
  const HttpLimits limits_;
  std::unique_ptr<Running> running_;
};

}  // namespace devserver
