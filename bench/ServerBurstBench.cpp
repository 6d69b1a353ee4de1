// A burst of 5,000 requests from 8 clients at once: the local back end, with its workers,
// time-outs and bounds, beside a bare cpp-httplib server serving the same page with its
// defaults but for Nagle's algorithm, which both turn off (else its delays are all one measures).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/Pages.h"

namespace {

constexpr int kClients = 8;
constexpr int kRequests = 5000;
constexpr const char* kPath = "/qmx_server/price.html";

int ourPort() {
  static devserver::DevServer server;
  static const int port = server.start();
  return port;
}

int barePort() {
  static httplib::Server server;
  static std::thread serving;
  static const int port = [] {
    const std::string html(*devserver::page("price.html"));
    server.Get(kPath, [html](const httplib::Request&, httplib::Response& response) {
      response.set_content(html, "text/html; charset=utf-8");
    });
    server.set_tcp_nodelay(true);
    const int bound = server.bind_to_any_port("127.0.0.1");
    serving = std::thread([] { server.listen_after_bind(); });
    serving.detach();
    while (!server.is_running()) std::this_thread::yield();
    return bound;
  }();
  return port;
}

// The server starts when its benchmark first runs, not when the program does.
void burst(benchmark::State& state, int (*startedPort)()) {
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
    for (auto& client : clients) client.join();
  }
}

BENCHMARK_CAPTURE(burst, movira, &ourPort)->Name("burst/movira")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(burst, library, &barePort)->Name("burst/library")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
