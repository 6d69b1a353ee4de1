#include "platform/net/UrlRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

namespace platform {
namespace {

constexpr std::size_t kDefaultMaxReplyBytes = 64 * 1024 * 1024;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct HeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Reply {
  std::string bytes;
  std::size_t limit;
};

// Stops the transfer, as an error, once the reply would pass its limit.
size_t appendBody(char* data, size_t size, size_t count, void* target) {
  auto& reply = *static_cast<Reply*>(target);
  const size_t length = size * count;
  if (length > reply.limit - reply.bytes.size()) return 0;
  reply.bytes.append(data, length);
  return length;
}

// Each thread's own handle. The handle keeps its connections open, so calls in a row on one
// thread reuse them. A plain pointer: objects destroyed at exit after the thread's own may
// still close it, which they could not do with a handle owner that is gone.
thread_local CURL* threadHandle = nullptr;

// Closes the thread's connections when the thread ends.
struct ThreadHandleCloser {
  ~ThreadHandleCloser() { closeKeptConnections(); }
};

// The options that every request has, set once on each handle.
void setCommonOptions(CURL* handle) {
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  // The loopback never goes through a proxy.
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
}

// The thread's handle. Each request sets all of its own options again (a GET also undoes the
// last request's POST), so none is left over from the call before.
CURL* threadHandleWithCommonOptions() {
  initCurlOnce();
  if (!threadHandle) {
    thread_local ThreadHandleCloser closer;
    threadHandle = curl_easy_init();
    if (threadHandle) setCommonOptions(threadHandle);
  }
  return threadHandle;
}

}  // namespace

Seconds UrlRequest::effectiveTimeout() const {
  const auto setting = Settings::get("MOVIRA_HTTP_TIMEOUT");
  if (!setting) return timeout;
  const auto seconds = parseNumber(*setting);
  if (!seconds || !(*seconds > 0)) return timeout;
  return std::min(timeout, Seconds(*seconds));
}

std::size_t maxReplyBytes() {
  const auto setting = Settings::get("MOVIRA_HTTP_MAX_REPLY_BYTES");
  const auto bytes = setting ? parseInteger(*setting) : std::nullopt;
  return bytes && *bytes > 0 ? static_cast<std::size_t>(*bytes) : kDefaultMaxReplyBytes;
}

void closeKeptConnections() {
  if (threadHandle) curl_easy_cleanup(threadHandle);
  threadHandle = nullptr;
}

std::optional<std::string> sendSynchronousRequest(const UrlRequest& request) {
  CURL* handle = threadHandleWithCommonOptions();
  if (!handle) return std::nullopt;

  // Only the request's own headers: no "Expect: 100-continue" round trip, no content type
  // that the request did not name, and no compressed encoding asked for: the back end is
  // near (on the loopback by default), where compressing every reply cost the server far
  // more time than the bytes it saved.
  std::unique_ptr<curl_slist, HeaderListDeleter> headers(curl_slist_append(nullptr, "Expect:"));
  headers.reset(curl_slist_append(headers.release(), "Content-Type:"));
  for (const auto& [name, value] : request.headers) {
    headers.reset(curl_slist_append(headers.release(), (name + ": " + value).c_str()));
  }

  const long timeoutMs = std::max(1L, static_cast<long>(request.effectiveTimeout().count() * 1000));
  Reply reply{.bytes = {}, .limit = maxReplyBytes()};
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  // A reply that announces its length is refused before its body comes.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(reply.limit));
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
  const bool plainGet = request.method == "GET" && !request.body;
  if (plainGet) {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  } else {
    const std::string_view body = request.body ? std::string_view(*request.body) : std::string_view("");
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  }
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST,
                   plainGet || request.method == "POST" ? nullptr : request.method.c_str());

  const CURLcode result = curl_easy_perform(handle);
  // The handle outlives the header list.
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  if (result != CURLE_OK) return std::nullopt;
  return std::move(reply.bytes);
}

}  // namespace platform
