#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

inline constexpr const char* kHttpTimeoutSetting = "MOVIRA_HTTP_TIMEOUT";
inline constexpr const char* kHttpMaxReplyBytesSetting = "MOVIRA_HTTP_MAX_REPLY_BYTES";

// The two settings' values as the requests take them: nothing for a value they cannot use.
std::optional<Seconds> timeoutFromSetting(const std::string& text);
std::optional<std::size_t> replyBytesFromSetting(const std::string& text);

struct UrlRequest {
  std::string url;
  std::string method = "GET";
  std::optional<std::string> body = std::nullopt;
  std::vector<std::pair<std::string, std::string>> headers = {};
  Seconds timeout{10.0};

  // The time-out that applies: the request's own, shortened by the setting
  // MOVIRA_HTTP_TIMEOUT (seconds, may be fractional) when that is a shorter positive number.
  Seconds effectiveTimeout() const;
};

// The most reply bytes that a request reads: the setting MOVIRA_HTTP_MAX_REPLY_BYTES when it is
// a whole positive number of bytes (up to 2 GiB), else 64 MiB.
std::size_t maxReplyBytes();

// Sends the request and waits on the calling thread. Nothing is cached; status and headers
// are not looked at: the body of any response, also of an HTTP error status, is the reply.
// Nothing when no response came (bad URL, refused, time-out, broken reply, the thread
// cancelled) or when the reply is longer than maxReplyBytes(). Each thread keeps its
// connections open for its next calls. Thread-safe.
std::optional<std::string> sendSynchronousRequest(const UrlRequest& request);

// A response as a page load or a caller that tells error statuses apart needs it: the body,
// the media type the server named ("text/html", without parameters; empty when it named none)
// and the HTTP status of the last response (after any redirects).
struct UrlResponse {
  std::string body;
  std::string mimeType;
  int statusCode = 0;
};

// Why no response came.
enum class LoadFailure { UnsupportedUrl, CannotFindHost, CannotConnect, TimedOut, ConnectionLost, SecureConnection,
                         Cancelled, Other };

// As sendSynchronousRequest, telling why no response came. A tracked thread's cancel flag
// (Thread::cancelled), set from any thread, ends the transfer at once, as Cancelled.
std::variant<UrlResponse, LoadFailure> loadSynchronously(const UrlRequest& request);

// Closes the connections that the calling thread keeps, so that a server stopping now need not
// wait for them to fall idle. The thread's next call connects again.
void closeKeptConnections();

}  // namespace platform
