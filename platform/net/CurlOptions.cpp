/*
 * Sets up curl handles for the app's loads and drives one transfer on a multi handle. The header
 * list that curlHeaders returns is passed to setCurlRequestOptions and has to be kept until
 * performUnlessCancelled returns. performUnlessCancelled polls between steps, so a cancel ends the
 * transfer within about one poll interval.
 */
#include "platform/net/CurlOptions.h"

#include <mutex>
#include <string_view>

#include "platform/foundation/Thread.h"

namespace platform {
namespace {

// How often a transfer looks whether it was given up.
constexpr int kPollMilliseconds = 20;

}  // namespace

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHeaderList curlHeaders(const UrlRequest& request) {
  // A header name with nothing after the colon makes curl drop its own header of that name instead
  // of sending it.
  CurlHeaderList headers(curl_slist_append(nullptr, "Expect:"));
  // release hands the list to curl_slist_append, and the head it returns goes back into the owner.
  headers.reset(curl_slist_append(headers.release(), "Content-Type:"));
  for (const auto& [name, value] : request.headers) {
    headers.reset(curl_slist_append(headers.release(), (name + ": " + value).c_str()));
  }
  return headers;
}

void setCurlRequestOptions(CURL* handle, const UrlRequest& request, curl_slist* headers) {
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  // A DELETE without a body is not plain: it goes out with an empty posted body and "DELETE" as
  // the custom method; a GET with a body is sent the same way, with "GET".
  const bool plainGet = request.method == "GET" && !request.body;
  if (plainGet) {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  } else {
    const std::string_view body = request.body ? std::string_view(*request.body) : std::string_view("");
    // The size is set so that curl does not measure the body with strlen, since a body may hold
    // zero bytes; curl keeps only the pointer.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  }
  // Set every time: a reused handle must not keep the method of the request before.
  curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST,
                   plainGet || request.method == "POST" ? nullptr : request.method.c_str());
}

CURLcode performUnlessCancelled(CURLM* multi, CURL* easy, const std::atomic<bool>* cancel) {
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) return CURLE_FAILED_INIT;
  const auto cancelled = [cancel] { return (cancel && cancel->load()) || Thread::cancelled(); };
  // Starting at 1 makes the loop take at least one step, unless the transfer is already cancelled.
  int running = 1;
  while (running > 0 && !cancelled()) {
    curl_multi_perform(multi, &running);
    if (running > 0) curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  // The result stays ABORTED when the loop stopped on a cancel, since no DONE message for this
  // handle is read then.
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int left = 0;
  while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
  }
  // The handle is always taken off the multi handle, so the easy handle can be cleaned up
  // afterwards.
  curl_multi_remove_handle(multi, easy);
  return result;
}

}  // namespace platform
