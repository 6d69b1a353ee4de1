// A back-end call beside the same POST made with libcurl alone on a handle that it keeps,
// both on a loopback server.
#include <benchmark/benchmark.h>

#include <string>

#include "backend/BrekkoApi.h"
#include "bench/LibcurlPoster.h"
#include "platform/foundation/Settings.h"
#include "support/TestHttpServer.h"

namespace {

constexpr const char* kPath = "cus/getcus.do";
constexpr const char* kBody = "tel=13800138000";
constexpr const char* kPoints = "120";
// Both benchmarks check their reply against this text; the libcurl one compares it byte for byte.
const std::string kReply = std::string(R"({"point":")") + kPoints + R"("})";

testsupport::TestHttpServer& server() {
  static testsupport::TestHttpServer running;
  // The static initializer registers the reply only once, however many benchmarks call server().
  static const bool answering = (running.reply(kPath, kReply), true);
  (void)answering;
  return running;
}

void callBrekkoApi(benchmark::State& state, int calls) {
  // The server address is set before the API object is fetched by reference, so the calls go to
  // the loopback server.
  platform::Settings::set("MOVIRA_SERVER_URL", server().baseUrl());
  auto& api = movira::BrekkoApi::ChongZai();
  for (auto _ : state) {
    for (int call = 0; call < calls; ++call) {
      const auto points = api.getUserjife(kBody);
      // A missing or different point value marks the run as skipped, but the loop still runs on.
      if (!points || *points != kPoints) state.SkipWithError("the reply did not come");
    }
  }
}

void callLibcurl(benchmark::State& state, int calls) {
  // The same path on the same server, so both sides ask for the same reply.
  const std::string url = server().baseUrl() + kPath + "?";
  LibcurlPoster poster;
  for (auto _ : state) {
    for (int call = 0; call < calls; ++call) {
      if (!poster.post(url, kBody) || poster.reply() != kReply) state.SkipWithError("the reply did not come");
    }
  }
}

// Wall-clock time is measured because most of each call is spent waiting for the server's reply.
// The hundred-call pairs are reported in milliseconds.
BENCHMARK_CAPTURE(callBrekkoApi, one, 1)->Name("one_call/movira")->UseRealTime();
BENCHMARK_CAPTURE(callLibcurl, one, 1)->Name("one_call/library")->UseRealTime();
BENCHMARK_CAPTURE(callBrekkoApi, hundred, 100)->Name("hundred_calls/movira")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(callLibcurl, hundred, 100)->Name("hundred_calls/library")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
