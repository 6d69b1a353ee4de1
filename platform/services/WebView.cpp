#include "platform/services/WebView.h"

#include <cctype>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/services/Telephony.h"

namespace platform {

namespace {

// A page may take as long as the phone's web view allows it, not the back end's 10 seconds.
constexpr Seconds kPageTimeout{60.0};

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

// The platform's words for a load that got no answer.
std::string describe(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::UnsupportedUrl:
      return "不支持的URL";
    case LoadFailure::CannotFindHost:
      return "未能找到使用指定主机名的服务器。";
    case LoadFailure::CannotConnect:
      return "未能连接到服务器。";
    case LoadFailure::TimedOut:
      return "请求超时。";
    case LoadFailure::ConnectionLost:
      return "网络连接已中断。";
    case LoadFailure::SecureConnection:
      return "发生了SSL错误，无法建立与该服务器的安全连接。";
    case LoadFailure::Cancelled:
    case LoadFailure::Other:
      break;
  }
  return "发生了未知错误。";
}

}  // namespace

WebView::~WebView() {
  if (cancel_) cancel_->store(true);
}

void WebView::loadRequest(const std::optional<Url>& url) {
  assertMainThread();
  if (url && isTelephone(*url)) {
    Telephony::shared().call(numberOf(*url));
    return;
  }
  stopLoading();
  const unsigned load = loads_;
  loading_ = true;
  std::weak_ptr<WebView> weakSelf = self();
  if (!url) {
    // Nothing can load: the delegate hears so, rather than waiting for ever.
    RunLoop::main().post([weakSelf, load] {
      if (auto view = weakSelf.lock()) view->finishLoad(load, LoadFailure::UnsupportedUrl);
    });
    return;
  }
  pageUrl_ = url->string();
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  RunLoop::main().post([weakSelf, load] {
    auto view = weakSelf.lock();
    if (!view || load != view->loads_) return;
    if (auto d = view->delegate.lock()) d->webViewDidStartLoad(*view);
  });
  Thread::detachNew([weakSelf, load, cancel = cancel_, limits = readingLimits,
                     request = UrlRequest{url->string(), "GET", std::nullopt, {}, kPageTimeout}] {
    struct Page {
      Loaded loaded;
      std::optional<PageText> text;
    };
    auto page = std::make_shared<Page>(Page{loadSynchronously(request), std::nullopt});
    // Read here, once, rather than on the main thread at every drawing.
    const auto* response = std::get_if<UrlResponse>(&page->loaded);
    if (response) page->text = PageText::of(response->body, response->mimeType, limits, cancel.get());
    // Left, or the app quits: nobody waits for the outcome.
    if (cancel->load()) return;
    performOnMainThread([weakSelf, load, page] {
      if (auto view = weakSelf.lock()) view->finishLoad(load, page->loaded, std::move(page->text));
    });
  }, cancel_);
}

void WebView::stopLoading() {
  assertMainThread();
  if (cancel_) cancel_->store(true);
  cancel_.reset();
  ++loads_;
  loading_ = false;
}

void WebView::finishLoad(unsigned load, const Loaded& loaded, std::optional<PageText> text) {
  if (load != loads_) return;
  loading_ = false;
  cancel_.reset();
  const auto* response = std::get_if<UrlResponse>(&loaded);
  if (response) {
    pageContent_ = response->body;
    pageMimeType_ = response->mimeType;
    pageText_ = std::move(text);
  }
  auto d = delegate.lock();
  if (!d) return;
  if (response) {
    d->webViewDidFinishLoad(*this);
  } else {
    d->webViewDidFailLoadWithError(*this, describe(std::get<LoadFailure>(loaded)));
  }
}

}  // namespace platform
