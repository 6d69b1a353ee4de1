/*
 * Provides two loopback servers for network tests. TestHttpServer runs cpp-httplib on its own
 * thread and records every request under a mutex. It answers each request from a handler
 * registered per path, or with an empty 404, and tests wait on its condition variable for requests
 * to arrive. RawSocketServer accepts raw TCP connections one at a time, reads one HTTP request
 * from each, sends a fixed answer, then closes or keeps the connection.
 */
#include "support/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <tuple>

#include "platform/net/UrlRequest.h"

namespace testsupport {
namespace {

constexpr const char* kBasePath = "/qmx_server/";

// Paths without a leading slash go under kBasePath: "login" becomes "/qmx_server/login", while
// "/login" stays as it is.
std::string fullPath(const std::string& path) { return path.starts_with('/') ? path : kBasePath + path; }

std::string baseUrlFor(int port) { return "http://127.0.0.1:" + std::to_string(port) + kBasePath; }

// A TCP socket bound to a free loopback port; returns the socket and its port.
std::pair<int, int> bindLoopback() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  // sin_port stays 0, so the kernel picks a free port, and getsockname reads it back.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot bind a loopback port");
  }
  return {fd, ntohs(address.sin_port)};
}

bool readable(int fd, int timeoutMs) {
  pollfd entry{fd, POLLIN, 0};
  return ::poll(&entry, 1, timeoutMs) > 0;
}

size_t contentLength(const std::string& head) {
  std::string lower = head;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t at = lower.find("\r\ncontent-length:");
  // The 17 characters skip "\r\ncontent-length:", and stoul skips the spaces after it. A head
  // without that header counts as having no body.
  return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 17));
}

// Reads one request, head and body; stops early when the peer closes or the server stops.
std::string readRequest(int fd, const std::atomic<bool>& stopping) {
  std::string request;
  char buffer[4096];
  for (;;) {
    const size_t headEnd = request.find("\r\n\r\n");
    // A request is whole once the blank line after the head has arrived and the bytes after it
    // reach the Content-Length. For example, a head ending at offset 100 with length 10 needs
    // 100+4+10 = 114 bytes.
    if (headEnd != std::string::npos && request.size() >= headEnd + 4 + contentLength(request.substr(0, headEnd))) {
      return request;
    }
    if (stopping) return request;
    // Polling in 50 ms steps lets the loop notice stopping even when the peer sends nothing.
    if (!readable(fd, 50)) continue;
    const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
    if (n <= 0) return request;
    request.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
  const auto serve = [this](const httplib::Request& in, httplib::Response& out) {
    ReceivedRequest request{in.method, in.path, in.target, in.body, in.get_header_value("Content-Type"),
                            {in.params.begin(), in.params.end()}, in.remote_port};
    const CannedReply canned = answer(request);
    out.status = canned.status;
    out.set_content(canned.body, canned.contentType.c_str());
  };
  const std::string any = ".*";
  // Headers and body go out in two writes; the body must not wait for the client's delayed
  // acknowledgement of the headers on a kept connection.
  server_->set_tcp_nodelay(true);
  // The catch-all pattern routes every method and path to serve; dispatch by path happens in
  // answer.
  server_->Get(any, serve).Post(any, serve).Put(any, serve).Delete(any, serve).Patch(any, serve);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot start the test server");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only reaches a server that already runs.
  while (!server_->is_running()) std::this_thread::yield();
}

TestHttpServer::~TestHttpServer() {
  // The server's stop waits for every kept connection to fall idle; worker threads have ended
  // and closed theirs, the test thread closes its own.
  platform::closeKeptConnections();
  server_->stop();
  thread_.join();
}

std::string TestHttpServer::baseUrl() const { return baseUrlFor(port_); }

void TestHttpServer::reply(const std::string& path, std::string body, int status) {
  reply(path, CannedReply{std::move(body), status});
}

void TestHttpServer::reply(const std::string& path, CannedReply canned) {
  handle(path, [canned = std::move(canned)](const ReceivedRequest&) { return canned; });
}

void TestHttpServer::handle(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[fullPath(path)] = std::move(handler);
}

CannedReply TestHttpServer::answer(const ReceivedRequest& request) {
  Handler handler;
  {
    // The request is recorded and waiters are woken before the handler runs, so a test sees a held
    // request arrive. The handler is copied out and called without the lock, so a slow handler
    // blocks neither handle() nor requests().
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (const auto it = handlers_.find(request.path); it != handlers_.end()) handler = it->second;
  }
  arrived_.notify_all();
  // A path with no handler gets an empty 404.
  return handler ? handler(request) : CannedReply{"", 404};
}

std::vector<ReceivedRequest> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<ReceivedRequest> TestHttpServer::requestsTo(const std::string& path) const {
  std::vector<ReceivedRequest> found;
  for (auto& request : requests()) {
    if (request.path == fullPath(path)) found.push_back(std::move(request));
  }
  return found;
}

bool TestHttpServer::waitForRequests(size_t count, std::chrono::milliseconds bound) const {
  std::unique_lock lock(mutex_);
  // Counts all recorded requests, including those made before the call.
  return arrived_.wait_for(lock, bound, [&] { return requests_.size() >= count; });
}

bool TestHttpServer::waitForRequestTo(const std::string& path, std::chrono::milliseconds bound) const {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, bound, [&] {
    return std::any_of(requests_.begin(), requests_.end(),
                       [&](const ReceivedRequest& request) { return request.path == fullPath(path); });
  });
}

RawSocketServer::RawSocketServer(std::string answer, Then then) : answer_(std::move(answer)), then_(then) {
  std::tie(listener_, port_) = bindLoopback();
  ::listen(listener_, 16);
  thread_ = std::thread([this] { serve(); });
}

RawSocketServer::~RawSocketServer() {
  stopping_ = true;
  thread_.join();
  // Connections kept by Then::Hang stay open until here, after the serving thread has stopped.
  for (const int fd : held_) ::close(fd);
  ::close(listener_);
}

std::string RawSocketServer::baseUrl() const { return baseUrlFor(port_); }

std::vector<std::string> RawSocketServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void RawSocketServer::serve() {
  while (!stopping_) {
    if (!readable(listener_, 50)) continue;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    // Connections are served one after another on this thread, so a client that never finishes its
    // request holds up the next ones until stopping.
    std::string request = readRequest(fd, stopping_);
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(request));
    }
    // MSG_NOSIGNAL keeps a peer that already closed from raising SIGPIPE; an empty answer sends
    // nothing.
    if (!answer_.empty()) ::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
    if (then_ == Then::Hang) {
      held_.push_back(fd);
    } else {
      ::close(fd);
    }
  }
}

std::string unusedBaseUrl() {
  // The socket is closed without ever listening, so the port is released, and until something else
  // binds it a connection to it is refused.
  const auto [fd, port] = bindLoopback();
  ::close(fd);
  return baseUrlFor(port);
}

}  // namespace testsupport
