#include "devserver/HttpServer.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

#include "devserver/HttpConnection.h"
#include "platform/foundation/Log.h"

namespace devserver {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// Descriptors kept for the data file, its journal and the log, beside the connections.
constexpr rlim_t kSpareDescriptors = 64;
// After accept fails (descriptors or memory short for a moment), how long to wait before trying again.
constexpr std::chrono::milliseconds kAcceptRetry{50};

// Connections each hold a descriptor: take all the system allows this process.
rlim_t raisedDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  return limit.rlim_cur;
}

// Runs handlers until stopped; a handler's failure (memory short) costs its connection only.
void serveOn(net::io_context& context) {
  for (;;) {
    try {
      context.run();
      return;
    } catch (const std::exception& failure) {
      platform::logLine(std::string("local back end: a connection was dropped: ") + failure.what());
    }
  }
}

// Open connections against their cap. At the cap the listener pauses, and connections wait in
// the kernel's backlog until one closes.
struct Gate {
  std::atomic<std::size_t> open{0};
  std::atomic<bool> paused{false};
  std::atomic<bool> stopped{false};
};

class Listener {
 public:
  Listener(net::io_context& context, HttpSite& site, const HttpLimits& limits, std::size_t cap)
      : context_(context), site_(site), limits_(limits), cap_(cap), acceptor_(net::make_strand(context)),
        retry_(acceptor_.get_executor()) {}

  // Throws std::runtime_error with the reason.
  int listen(const std::string& host, int port) {
    try {
      tcp::resolver resolver(context_);
      const tcp::endpoint endpoint = *resolver.resolve(host, std::to_string(port), tcp::resolver::passive).begin();
      acceptor_.open(endpoint.protocol());
      // Without SO_REUSEPORT, so a second server on a taken port fails instead of sharing it.
      acceptor_.set_option(tcp::acceptor::reuse_address(true));
      // A reply must not wait for the client's delayed acknowledgement (each connection sets it too).
      acceptor_.set_option(tcp::no_delay(true));
      acceptor_.bind(endpoint);
      acceptor_.listen(net::socket_base::max_listen_connections);
      return acceptor_.local_endpoint().port();
    } catch (const boost::system::system_error& error) {
      throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + error.code().message());
    }
  }

  void accept() {
    if (gate_->open >= cap_) {
      gate_->paused = true;
      // A connection that closed meanwhile saw no pause to end.
      if (gate_->open >= cap_) return;
      gate_->paused = false;
    }
    acceptor_.async_accept(net::make_strand(context_), [this](boost::system::error_code error, tcp::socket socket) {
      if (error == net::error::operation_aborted) return;
      if (error) {
        retry_.expires_after(kAcceptRetry);
        retry_.async_wait([this](boost::system::error_code waited) {
          if (!waited) accept();
        });
        return;
      }
      ++gate_->open;
      boost::system::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      std::make_shared<HttpConnection>(std::move(socket), site_, limits_, closed())->serve();
      accept();
    });
  }

  // With the threads ended: no connection that closes from now on resumes accepting.
  void stop() {
    gate_->stopped = true;
    boost::system::error_code ignored;
    acceptor_.close(ignored);
  }

 private:
  std::function<void()> closed() {
    return [gate = gate_, strand = acceptor_.get_executor(), this] {
      --gate->open;
      // Once stopped, the listener may be gone while connections still close.
      if (gate->paused && !gate->stopped) {
        net::post(strand, [this] {
          if (gate_->paused.exchange(false)) accept();
        });
      }
    };
  }

  net::io_context& context_;
  HttpSite& site_;
  const HttpLimits& limits_;
  const std::size_t cap_;
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  tcp::acceptor acceptor_;
  net::steady_timer retry_;
};

}  // namespace

struct HttpServer::Running {
  Running(HttpSite& site, const HttpLimits& limits, std::size_t cap) : listener(context, site, limits, cap) {}

  // Declared first, so it goes last: the connections it still holds close as it goes.
  net::io_context context;
  net::executor_work_guard<net::io_context::executor_type> work = net::make_work_guard(context);
  Listener listener;
  std::vector<std::thread> threads;

  void end() {
    work.reset();
    context.stop();
    for (auto& thread : threads) thread.join();
    listener.stop();
  }
};

HttpServer::HttpServer(HttpSite& site, HttpLimits limits) : site_(site), limits_(limits) {}

HttpServer::~HttpServer() { stop(); }

int HttpServer::start(const std::string& host, int port) {
  const rlim_t descriptors = raisedDescriptorLimit();
  const std::size_t cap =
      std::min<std::size_t>(limits_.connections, descriptors > kSpareDescriptors * 2 ? descriptors - kSpareDescriptors : descriptors / 2);
  auto running = std::make_unique<Running>(site_, limits_, cap);
  const int bound = running->listener.listen(host, port);
  running->listener.accept();
  try {
    for (unsigned i = 0; i < std::max(1u, limits_.threads); ++i) {
      running->threads.emplace_back([context = &running->context] { serveOn(*context); });
    }
  } catch (const std::system_error& error) {
    running->end();
    throw ServingThreadsError(std::string("cannot make the server's threads: ") + error.what());
  }
  running_ = std::move(running);
  return bound;
}

void HttpServer::stop() {
  if (!running_) return;
  running_->end();
  running_.reset();
}

}  // namespace devserver
