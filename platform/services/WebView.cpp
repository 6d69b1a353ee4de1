#include "platform/services/WebView.h"

#include <cctype>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/net/UrlRequest.h"
#include "platform/services/Telephony.h"

namespace platform {

namespace {

constexpr const char* kCannotConnect = "未能连接到服务器。";

bool isTelephone(const Url& url) {
  std::string scheme = url.scheme();
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "tel";
}

// "tel://123" and "tel:123" both dial 123.
std::string numberOf(const Url& url) {
  std::string_view rest = std::string_view(url.string()).substr(url.scheme().size() + 1);
  if (rest.starts_with("//")) rest.remove_prefix(2);
  return percentDecode(rest).value_or(std::string(rest));
}

}  // namespace

void WebView::loadRequest(const std::optional<Url>& url) {
  assertMainThread();
  if (!url) return;
  if (isTelephone(*url)) {
    Telephony::shared().call(numberOf(*url));
    return;
  }
  const unsigned load = ++loads_;
  loading_ = true;
  pageUrl_ = url->string();
  std::weak_ptr<WebView> weakSelf = self();
  RunLoop::main().post([weakSelf, load] {
    auto view = weakSelf.lock();
    if (!view || load != view->loads_) return;
    if (auto d = view->delegate.lock()) d->webViewDidStartLoad(*view);
  });
  Thread::detachNew([weakSelf, load, request = UrlRequest{url->string()}] {
    const auto body = sendSynchronousRequest(request);
    performOnMainThread([weakSelf, load, body] {
      if (auto view = weakSelf.lock()) view->finishLoad(load, body);
    });
  });
}

void WebView::finishLoad(unsigned load, const std::optional<std::string>& body) {
  if (load != loads_) return;
  loading_ = false;
  if (body) pageContent_ = body;
  auto d = delegate.lock();
  if (!d) return;
  if (body) {
    d->webViewDidFinishLoad(*this);
  } else {
    d->webViewDidFailLoadWithError(*this, kCannotConnect);
  }
}

}  // namespace platform
