#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/ScreenChrome.h"
#include "backend/WaitView.h"
#include "platform/foundation/Url.h"
#include "platform/services/WebView.h"
#include "platform/ui/ViewController.h"

namespace movira {

// What tells one page screen from its twin.
struct WebPage {
  ScreenKind kind;
  // Under the back end's base address.
  const char* fileName;
  const char* caption;
  // The promotions page shows the navigation bar again once its page has loaded.
  bool showsBarWhenFinished;
};

// A screen that shows one page of the back end: every appearance loads it again under the
// busy panel, which goes at the first report that the load finished or failed; a failure
// shows the platform's description in an alert. Leaving the screen stops its load.
class WebPageViewController : public platform::ViewController, public platform::WebViewDelegate {
 public:
  // Outlet of the scene, whose delegate is the screen.
  std::shared_ptr<platform::WebView> webView;
  // Made once, when the view has loaded.
  std::optional<platform::Url> request;
  std::shared_ptr<WaitView> wait;

  // The scene: the web view under the navigation bar.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void webViewDidStartLoad(platform::WebView& webView) override;
  void webViewDidFinishLoad(platform::WebView& webView) override;
  void webViewDidFailLoadWithError(platform::WebView& webView, const std::string& errorDescription) override;

 protected:
  explicit WebPageViewController(const WebPage& page) : page_(page) {}
  // The title, the back button and the swipe, sending the screen's own back action.
  virtual void installChrome() = 0;

 private:
  void showNavigationBar();

  const WebPage& page_;
};

}  // namespace movira
