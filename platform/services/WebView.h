#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/foundation/Url.h"
#include "platform/net/UrlRequest.h"
#include "platform/services/PageText.h"
#include "platform/ui/View.h"

namespace platform {

class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual void webViewDidStartLoad(WebView& /*webView*/) {}
  virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
  // The description is the platform's own, such as "未能连接到服务器。".
  virtual void webViewDidFailLoadWithError(WebView& /*webView*/, const std::string& /*errorDescription*/) {}
};

// A view that shows a web page. A "tel:" URL is handed to telephony instead of being
// loaded; other pages load over HTTP on a worker thread, and the delegate hears that the
// load started, finished or failed on the main run loop, as long as both it and the view
// live. Main thread only.
class WebView : public View {
 public:
  // Zero frame: invisible until given a size.
  WebView() = default;
  explicit WebView(const Rect& frame) : View(frame) {}
  ~WebView() override;

  std::string kind() const override { return "webView"; }

  std::weak_ptr<WebViewDelegate> delegate;
  // What the reading of each page may take (see PageText).
  PageText::Limits readingLimits = PageText::kLimits;

  // A new load replaces one under way. Any server answer is a finished load, whatever its
  // status; no answer at all is a failure, and so is a request without a URL.
  void loadRequest(const std::optional<Url>& url);
  // Ends the load under way, its transfer or its reading; the delegate hears nothing more of it.
  void stopLoading();

  bool isLoading() const { return loading_; }
  // The page asked for last, and the page shown: its bytes and the media type the server
  // named (empty when it named none). A failed load keeps what was shown.
  const std::optional<std::string>& pageUrl() const { return pageUrl_; }
  const std::optional<std::string>& pageContent() const { return pageContent_; }
  const std::string& pageMimeType() const { return pageMimeType_; }
  // The page shown as readable text, read once as it loaded.
  const std::optional<PageText>& pageText() const { return pageText_; }

 private:
  using Loaded = std::variant<UrlResponse, LoadFailure>;

  std::shared_ptr<WebView> self() { return std::static_pointer_cast<WebView>(shared_from_this()); }
  void finishLoad(unsigned load, const Loaded& loaded, std::optional<PageText> text = std::nullopt);

  bool loading_ = false;
  unsigned loads_ = 0;
  // Set to end the transfer or the reading of the load under way.
  std::shared_ptr<std::atomic<bool>> cancel_;
  std::optional<std::string> pageUrl_;
  std::optional<std::string> pageContent_;
  std::string pageMimeType_;
  std::optional<PageText> pageText_;
};

}  // namespace platform
