// A back-end call beside the same POST made with libcurl alone on a handle that it keeps,
// both on a loopback server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>

#include "backend/BrekkoApi.h"
#include "platform/foundation/Settings.h"
#include "support/TestHttpServer.h"

namespace {

constexpr const char* kPath = "cus/getcus.do";
constexpr const char* kBody = "tel=13800138000";

testsupport::TestHttpServer& server() {
  static testsupport::TestHttpServer running;
  static const bool answering = (running.reply(kPath, R"({"point":"120"})"), true);
  (void)answering;
  return running;
}

// What our request routine stands on: one easy handle, kept, posting the form body.
class LibcurlPoster {
 public:
  LibcurlPoster() : handle_(curl_easy_init()) {
    curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &reply_);
  }
  ~LibcurlPoster() { curl_easy_cleanup(handle_); }
  LibcurlPoster(const LibcurlPoster&) = delete;
  LibcurlPoster& operator=(const LibcurlPoster&) = delete;

  const std::string& post(const std::string& url, const char* body) {
    reply_.clear();
    curl_easy_setopt(handle_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, body);
    curl_easy_perform(handle_);
    return reply_;
  }

 private:
  static size_t append(char* data, size_t size, size_t count, void* reply) {
    static_cast<std::string*>(reply)->append(data, size * count);
    return size * count;
  }

  CURL* handle_;
  std::string reply_;
};

void callBrekkoApi(benchmark::State& state, int calls) {
  platform::Settings::set("MOVIRA_SERVER_URL", server().baseUrl());
  auto& api = movira::BrekkoApi::ChongZai();
  for (auto _ : state) {
    for (int call = 0; call < calls; ++call) benchmark::DoNotOptimize(api.getUserjife(kBody));
  }
}

void callLibcurl(benchmark::State& state, int calls) {
  const std::string url = server().baseUrl() + kPath + "?";
  LibcurlPoster poster;
  for (auto _ : state) {
    for (int call = 0; call < calls; ++call) benchmark::DoNotOptimize(poster.post(url, kBody));
  }
}

BENCHMARK_CAPTURE(callBrekkoApi, one, 1)->Name("one_call/movira")->UseRealTime();
BENCHMARK_CAPTURE(callLibcurl, one, 1)->Name("one_call/library")->UseRealTime();
BENCHMARK_CAPTURE(callBrekkoApi, hundred, 100)->Name("hundred_calls/movira")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(callLibcurl, hundred, 100)->Name("hundred_calls/library")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
