#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

// What the server received.
struct ReceivedRequest {
  std::string method;
  std::string path;    // without the query
  std::string target;  // as sent, with any query
  std::string body;
  std::string contentType;
  // Query and form fields as the server decoded them.
  std::multimap<std::string, std::string> params;
  // The client's end of the connection: requests on one connection share it.
  int remotePort = 0;
};

struct CannedReply {
  std::string body;
  int status = 200;
  std::string contentType = "application/json";
};

// The back end on the loopback: a real HTTP server on a free port of 127.0.0.1, serving from
// its own threads. A path without a leading "/" is taken under "/qmx_server/", as the app's
// base address has it. Unknown paths answer 404 with an empty body. Every request is recorded.
class TestHttpServer {
 public:
  using Handler = std::function<CannedReply(const ReceivedRequest&)>;

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/qmx_server/"
  std::string baseUrl() const;

  void reply(const std::string& path, std::string body, int status = 200);
  void reply(const std::string& path, CannedReply canned);
  // The handler runs on a server thread, once per request to the path.
  void handle(const std::string& path, Handler handler);

  std::vector<ReceivedRequest> requests() const;
  // The requests to one path, taken as `reply` takes it.
  std::vector<ReceivedRequest> requestsTo(const std::string& path) const;
  // Waits in real time, at most the bound, until this many requests have arrived.
  bool waitForRequests(size_t count, std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
  // As waitForRequests, for a request to the path, taken as `reply` takes it.
  bool waitForRequestTo(const std::string& path, std::chrono::milliseconds bound = std::chrono::seconds(10)) const;

 private:
  CannedReply answer(const ReceivedRequest& request);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::map<std::string, Handler> handlers_;
  std::vector<ReceivedRequest> requests_;
};

// A server for what an HTTP server would never do: it reads each request and answers with
// the given raw bytes (possibly none), then closes the connection or keeps it open unanswered
// until the server goes.
class RawSocketServer {
 public:
  enum class Then { Close, Hang };

  explicit RawSocketServer(std::string answer, Then then = Then::Close);
  ~RawSocketServer();
  RawSocketServer(const RawSocketServer&) = delete;
  RawSocketServer& operator=(const RawSocketServer&) = delete;

  std::string baseUrl() const;
  // The raw requests read so far.
  std::vector<std::string> requests() const;

 private:
  void serve();

  const std::string answer_;
  const Then then_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::vector<int> held_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// A base address on the loopback where nothing listens: connecting is refused at once.
std::string unusedBaseUrl();

}  // namespace testsupport
