/*
 * Runs the share page. On load it tints the background, installs the chrome with a back action
 * that pops the screen, and sizes the scroll content and the picture. The share button opens the
 * sharing kit's sheet with an item built afresh each time. The result comes back through
 * whileAlive with the page's shared pointer: success is logged, and a failure is logged and shown
 * briefly in the progress overlay.
 */
#include "info/QueryView.h"

#include <string>

#include "backend/BrekkoApi.h"
#include "backend/ScreenChrome.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/ProgressOverlay.h"

namespace movira {

namespace {

constexpr const char* kShareText = "Movira是国内首家移动端快递发货App";
// The error code of a share to QQ without the QQ app.
constexpr int kQQNotInstalled = -6004;
constexpr platform::Seconds kFailureShown{1.3};

// Built at each share, so the link setting is read anew every time; without that setting, the back
// end's download page is used.
platform::ShareContent shareItem() {
  return {
      .content = kShareText,
      .defaultContent = kShareText,
      // The app's icon among its resources.
      .imagePath = "ico.png",
      .title = "Movira",
      .url = platform::Settings::get(kShareLinkSetting, ServerBaseURL() + "download.html"),
      .description = "手机下载MoviraApp,轻松一键发快递",
      .mediaType = platform::ShareMediaType::News,
  };
}

}  // namespace

void QueryView::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->backgroundColor = platform::Color{242 / 255.0, 240 / 255.0, 239 / 255.0, 1.0};
  ScreenChrome::of(ScreenKind::QueryView).install(*this, &QueryView::doLeft);
  scrollView->scrollEnabled = true;
  // The content size is fixed at 320 by 490 points, so the page scrolls only where the scroll
  // view's frame is smaller than that.
  scrollView->contentSize = {320, 490};
  // The picture takes the scroll view's frame size, not the content size.
  imageView->frame = {0, 0, scrollView->frame.width, scrollView->frame.height};
}

void QueryView::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::QueryView).screenWillAppear(*this);
}

void QueryView::doLeft() { popScreen(*this); }

void QueryView::PushLastActionPress() { popScreen(*this); }

void QueryView::clickShareButton() {
  platform::logLine("点击分享按钮");
  platform::SharingKit::shared().showShareActionSheet(
      shareItem(), true,
      platform::whileAlive(std::static_pointer_cast<QueryView>(shared_from_this()), &QueryView::shareResult));
}

void QueryView::shareResult(std::optional<platform::SharePlatform>, platform::ShareResponseState state,
                            const std::optional<platform::ShareError>& error) {
  // Only success and a failure that carries an error are handled; any other state, or a failure
  // without an error, does nothing.
  if (state == platform::ShareResponseState::Success) {
    platform::logLine("分享成功");
  } else if (state == platform::ShareResponseState::Fail && error) {
    platform::logLine("发布失败!error code == " + std::to_string(error->errorCode) +
                      ", error code == " + error->errorDescription);
    // Every error code except the QQ one shows the kit's own description, for kFailureShown.
    platform::ProgressOverlay::showErrorWithStatus(
        error->errorCode == kQQNotInstalled ? "尚未安装QQ" : error->errorDescription, kFailureShown);
  }
}

}  // namespace movira
