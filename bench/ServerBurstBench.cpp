// A burst of 5,000 requests from 8 clients at once: the local back end, with its deadlines,
// bounds and cap on connections, beside a bare Beast server on Asio serving the same page with
// the same threads and listen backlog, and Nagle's algorithm off in both.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/Pages.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

// With 5000 requests over 8 clients, each client sends 625 requests, so the division leaves no
// remainder.
constexpr int kClients = 8;
constexpr int kRequests = 5000;
constexpr const char* kPath = "/qmx_server/price.html";

// The server is static, so it is started once on the first call and then kept for every later
// iteration.
int ourPort() {
  static devserver::DevServer server;
  static const int port = server.start();
  return port;
}

// Reads a request, answers the page, and again while the client keeps the connection.
class BareConnection : public std::enable_shared_from_this<BareConnection> {
 public:
  // html_ refers to the string owned by BareServer, which must outlive every connection it
  // creates.
  BareConnection(tcp::socket socket, const std::string& html) : stream_(std::move(socket)), html_(html) {}

  void read() {
    // The request is cleared before each read, so a kept-alive connection does not carry fields
    // over from the previous request.
    request_ = {};
    // The captured shared pointer keeps the connection alive while the read is pending. Once a
    // read fails, for instance when the client closes, nothing holds the connection any more and
    // it is freed.
    http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (!error) self->write();
    });
  }

 private:
  void write() {
    // response_ is a member rather than a local because async_write needs it to live until the
    // write completes.
    response_ = {};
    response_.version(request_.version());
    response_.set(http::field::content_type, "text/html; charset=utf-8");
    response_.body() = html_;
    response_.keep_alive(request_.keep_alive());
    // prepare_payload sets Content-Length from the body, which lets the client find the end of
    // each reply on a kept-alive connection.
    response_.prepare_payload();
    http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      // The connection loops back to reading only when both sides keep the connection alive;
      // otherwise the chain of handlers ends here.
      if (!error && self->response_.keep_alive()) self->read();
    });
  }

  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
  const std::string& html_;
};

class BareServer {
 public:
  BareServer() : acceptor_(net::make_strand(context_)) {
    acceptor_.open(tcp::v4());
    acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.set_option(tcp::no_delay(true));
    // Binding to port 0 lets the system pick a free port, which port() then reads back from the
    // acceptor.
    acceptor_.bind({net::ip::make_address("127.0.0.1"), 0});
    acceptor_.listen(net::socket_base::max_listen_connections);
    accept();
    // The thread count is taken from the local back end's limits, so both servers run on the same
    // number of threads.
    for (unsigned i = 0; i < devserver::HttpLimits().threads; ++i) threads_.emplace_back([this] { context_.run(); });
  }
  // The context is stopped before the threads are joined, because run() would otherwise keep
  // waiting on the pending accept.
  ~BareServer() {
    context_.stop();
    for (auto& thread : threads_) thread.join();
  }

  int port() const { return acceptor_.local_endpoint().port(); }

 private:
  void accept() {
    acceptor_.async_accept(net::make_strand(context_), [this](beast::error_code error, tcp::socket socket) {
      if (!error) {
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<BareConnection>(std::move(socket), html_)->read();
      }
      // The accept is re-armed after every completion, including errors, so the server keeps
      // listening for the whole burst.
      accept();
    });
  }

  // Members are initialised in declaration order. context_ must come before acceptor_, which is
  // built on it, and html_ must exist before the first connection refers to it.
  const std::string html_{*devserver::page("price.html")};
  net::io_context context_;
  tcp::acceptor acceptor_;
  std::vector<std::thread> threads_;
};

int barePort() {
  static BareServer server;
  return server.port();
}

// The server starts when its benchmark first runs, not when the program does.
void burst(benchmark::State& state, int (*startedPort)()) {
  // The server is started before the timed loop, so its start-up cost is not measured.
  const int port = startedPort();
  for (auto _ : state) {
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&state, port] {
        httplib::Client client("127.0.0.1", port);
        for (int i = 0; i < kRequests / kClients; ++i) {
          const auto reply = client.Get(kPath);
          if (!reply || reply->status != 200) state.SkipWithError("a request of the burst failed");
        }
      });
    }
    // An iteration ends only when every client has finished all of its requests.
    for (auto& client : clients) client.join();
  }
}

BENCHMARK_CAPTURE(burst, movira, &ourPort)->Name("burst/movira")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(burst, library, &barePort)->Name("burst/library")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
