#include "platform/net/UrlRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/CurlOptions.h"

namespace platform {
namespace {

constexpr std::size_t kDefaultMaxReplyBytes = 64 * 1024 * 1024;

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

LoadFailure failureOf(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return LoadFailure::UnsupportedUrl;
    case CURLE_COULDNT_RESOLVE_HOST:
      return LoadFailure::CannotFindHost;
    case CURLE_COULDNT_CONNECT:
      return LoadFailure::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
      return LoadFailure::TimedOut;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
      return LoadFailure::ConnectionLost;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return LoadFailure::SecureConnection;
    case CURLE_ABORTED_BY_CALLBACK:
      return LoadFailure::Cancelled;
    default:
      return LoadFailure::Other;
  }
}

// "text/html; charset=utf-8" is "text/html".
std::string mimeTypeOf(std::string_view contentType) {
  contentType = contentType.substr(0, contentType.find(';'));
  while (!contentType.empty() && contentType.back() == ' ') contentType.remove_suffix(1);
  std::string type(contentType);
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return type;
}

// Each thread's own handles. The multi handle keeps its connections open, so calls in a row on
// one thread reuse them. Plain pointers: objects destroyed at exit after the thread's own may
// still close them, which they could not do with a handle owner that is gone.
thread_local CURL* threadHandle = nullptr;
thread_local CURLM* threadMulti = nullptr;

// Closes the thread's connections when the thread ends.
struct ThreadHandleCloser {
  ~ThreadHandleCloser() { closeKeptConnections(); }
};

CURL* threadHandleOrNew() {
  initCurlOnce();
  if (!threadHandle) {
    thread_local ThreadHandleCloser closer;
    threadHandle = curl_easy_init();
    threadMulti = curl_multi_init();
  }
  return threadHandle && threadMulti ? threadHandle : nullptr;
}

}  // namespace

std::optional<Seconds> timeoutFromSetting(const std::string& text) {
  const auto seconds = parseNumber(text);
  if (!seconds || !(*seconds > 0)) return std::nullopt;
  return Seconds(*seconds);
}

std::optional<std::size_t> replyBytesFromSetting(const std::string& text) {
  const auto bytes = parseInteger(text);
  if (!bytes || *bytes <= 0) return std::nullopt;
  return static_cast<std::size_t>(*bytes);
}

Seconds UrlRequest::effectiveTimeout() const {
  const auto setting = Settings::get(kHttpTimeoutSetting);
  const auto seconds = setting ? timeoutFromSetting(*setting) : std::nullopt;
  return seconds ? std::min(timeout, *seconds) : timeout;
}

std::size_t maxReplyBytes() {
  const auto setting = Settings::get(kHttpMaxReplyBytesSetting);
  return setting ? replyBytesFromSetting(*setting).value_or(kDefaultMaxReplyBytes) : kDefaultMaxReplyBytes;
}

void closeKeptConnections() {
  if (threadHandle) curl_easy_cleanup(threadHandle);
  if (threadMulti) curl_multi_cleanup(threadMulti);
  threadHandle = nullptr;
  threadMulti = nullptr;
}

std::optional<std::string> sendSynchronousRequest(const UrlRequest& request) {
  auto loaded = loadSynchronously(request);
  if (auto* response = std::get_if<UrlResponse>(&loaded)) return std::move(response->body);
  return std::nullopt;
}

std::variant<UrlResponse, LoadFailure> loadSynchronously(const UrlRequest& request) {
  CURL* handle = threadHandleOrNew();
  if (!handle) return LoadFailure::Other;

  // Each request sets all of its own options again, so none is left over from the call before.
  const CurlHeaderList headers = curlHeaders(request);
  setCurlRequestOptions(handle, request, headers.get());
  const long timeoutMs = std::max(1L, static_cast<long>(request.effectiveTimeout().count() * 1000));
  Reply reply{.bytes = {}, .limit = maxReplyBytes()};
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
  // A reply that announces its length is refused before its body comes.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(reply.limit));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);

  const CURLcode code = performUnlessCancelled(threadMulti, handle);
  // The handle outlives the header list.
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, nullptr);
  if (code != CURLE_OK) return failureOf(code);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  UrlResponse response{.body = std::move(reply.bytes), .mimeType = {}, .statusCode = static_cast<int>(status)};
  const char* type = nullptr;
  if (curl_easy_getinfo(handle, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.mimeType = mimeTypeOf(type);
  return response;
}

}  // namespace platform
