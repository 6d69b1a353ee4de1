/*
 * Implements the shared web-page screen. loadView places a web view under the bars with the screen
 * as its delegate. viewDidLoad installs the subclass's chrome, forms the page's address on the
 * back end and prepares the busy panel with the page's caption. Each viewWillAppear shows the
 * panel and loads the page again. The web-view callbacks log, hide the panel and may show the
 * navigation bar again, and leaving the screen stops the load.
 */
#include "info/WebPageViewController.h"

#include <vector>

#include "backend/BrekkoApi.h"
#include "platform/foundation/Log.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace movira {

namespace {

// Below the status bar and the navigation bar.
constexpr double kTop = 64;

}  // namespace

void WebPageViewController::loadView() {
  const platform::Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  webView = std::make_shared<platform::WebView>(platform::Rect{0, kTop, screen.width, screen.height - kTop});
  webView->identifier = "webView";
  webView->delegate = std::static_pointer_cast<WebPageViewController>(shared_from_this());
  root->addSubview(webView);
  setView(root);
}

void WebPageViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  installChrome();
  // Formed once, from the base address at this moment; later appearances reuse it.
  request = platform::Url::fromString(ServerBaseURL() + page_.fileName);
  wait = WaitView::centredIn(view()->bounds().size());
  wait->reloadLable->adjustsFontSizeToFitWidth = true;
  wait->reloadLable->text = page_.caption;
}

void WebPageViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(page_.kind).screenWillAppear(*this);
  wait->showIn(*view());
  webView->loadRequest(request);
}

void WebPageViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  webView->stopLoading();
}

void WebPageViewController::webViewDidStartLoad(platform::WebView&) { platform::logLine("开始"); }

void WebPageViewController::webViewDidFinishLoad(platform::WebView&) {
  platform::logLine("完成");
  // Only pages marked to do so show the bar on success; a failed load shows it regardless.
  if (page_.showsBarWhenFinished) showNavigationBar();
  wait->hide();
}

void WebPageViewController::webViewDidFailLoadWithError(platform::WebView&, const std::string& errorDescription) {
  wait->hide();
  platform::logLine("失败");
  showNavigationBar();
  // Given an empty delegate, so no code here reacts to either button.
  std::make_shared<platform::AlertView>(std::nullopt, errorDescription, std::weak_ptr<platform::AlertViewDelegate>(),
                                        "取消", std::vector<std::string>{"确定"})
      ->show();
}

void WebPageViewController::showNavigationBar() {
  // Does nothing when the screen is not inside a navigation controller.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

}  // namespace movira
