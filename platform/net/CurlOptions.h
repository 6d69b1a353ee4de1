#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>

#include "platform/net/UrlRequest.h"

namespace platform {

struct CurlHeaderListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHeaderList = std::unique_ptr<curl_slist, CurlHeaderListDeleter>;

// Once per process, before the first handle.
void initCurlOnce();

// Only the request's own headers: no "Expect: 100-continue" round trip and no content type
// that the request did not name.
CurlHeaderList curlHeaders(const UrlRequest& request);

// What every load sets on its handle: the address, HTTP and HTTPS only (also on redirects),
// no proxy for the loopback, no signals, the headers (which must outlive the transfer), and
// the method with its body (which must outlive it too). No compressed encoding is asked for:
// the back end is near (on the loopback by default), where compressing every reply cost the
// server far more time than the bytes it saved.
void setCurlRequestOptions(CURL* handle, const UrlRequest& request, curl_slist* headers);

// Runs the transfer of the easy handle on the multi handle to its end, and takes it off again.
// Every few milliseconds it looks whether the calling thread was cancelled (Thread::cancelled)
// or the flag, when given, is set: the transfer then ends at once, as CURLE_ABORTED_BY_CALLBACK.
CURLcode performUnlessCancelled(CURLM* multi, CURL* easy, const std::atomic<bool>* cancel = nullptr);

}  // namespace platform
