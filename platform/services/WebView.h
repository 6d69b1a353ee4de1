#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Url.h"
#include "platform/ui/View.h"

namespace platform {

class WebView;

class WebViewDelegate {
 public:
  virtual ~WebViewDelegate() = default;
  virtual void webViewDidStartLoad(WebView& /*webView*/) {}
  virtual void webViewDidFinishLoad(WebView& /*webView*/) {}
  virtual void webViewDidFailLoadWithError(WebView& /*webView*/, const std::string& /*errorDescription*/) {}
};

// A view that shows a web page. A "tel:" URL is handed to telephony instead of being
// loaded; other pages load on a worker thread and report on the main thread. Main thread only.
class WebView : public View {
 public:
  // Zero frame: invisible until given a size.
  WebView() = default;
  explicit WebView(const Rect& frame) : View(frame) {}

  std::string kind() const override { return "webView"; }

  std::weak_ptr<WebViewDelegate> delegate;

  // A request without a URL loads nothing. A new load replaces one under way.
  void loadRequest(const std::optional<Url>& url);

  bool isLoading() const { return loading_; }
  // The page asked for last, and the text of the page shown.
  const std::optional<std::string>& pageUrl() const { return pageUrl_; }
  const std::optional<std::string>& pageContent() const { return pageContent_; }

 private:
  std::shared_ptr<WebView> self() { return std::static_pointer_cast<WebView>(shared_from_this()); }
  void finishLoad(unsigned load, const std::optional<std::string>& body);

  bool loading_ = false;
  unsigned loads_ = 0;
  std::optional<std::string> pageUrl_;
  std::optional<std::string> pageContent_;
};

}  // namespace platform
