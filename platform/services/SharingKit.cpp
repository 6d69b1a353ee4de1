/*
 * Records platform connections, URLs that come back from platform apps, and shares, and shows a
 * share sheet and a timed status-bar tip. A connection keeps only a return scheme built from the
 * app key or id. handleOpenURL matches an incoming URL's scheme against those schemes, ignoring
 * case. share refuses QQ and WeChat with a fixed error and records the rest, and the sheet calls
 * back into share when a platform is picked.
 */
#include "platform/services/SharingKit.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/services/SharingKitSheet.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

constexpr Seconds kStatusBarTipTime{2.0};

// The four-iterator std::equal also compares lengths, so a string that is only a prefix of the
// other never counts as equal.
bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The platforms whose sharing goes through their own app, which this device does not have.
std::optional<ShareError> missingApp(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::QQ:
      return ShareError{-6004, "QQ客户端未安装"};
    case SharePlatform::WeChat:
      return ShareError{-22003, "微信客户端未安装"};
    case SharePlatform::SinaWeibo:
    case SharePlatform::QZone:
      break;
  }
  return std::nullopt;
}

// The screen a person looks at.
std::shared_ptr<ViewController> topController() {
  const auto window = Window::keyWindow();
  return window ? window->topPresentedViewController() : nullptr;
}

}  // namespace

std::string sharePlatformName(SharePlatform platform) {
  switch (platform) {
    case SharePlatform::SinaWeibo:
      return "新浪微博";
    case SharePlatform::QQ:
      return "QQ";
    case SharePlatform::QZone:
      return "QQ空间";
    case SharePlatform::WeChat:
      return "微信";
  }
  return "";
}

SharingKit& SharingKit::shared() {
  static SharingKit instance;
  return instance;
}

void SharingKit::connectSinaWeibo(const std::string& appKey, const std::string& /*appSecret*/,
                                  const std::string& /*redirectUri*/) {
  // The return scheme is "wb" followed by the key: key 123 gives "wb123". The secret and redirect
  // URI are dropped.
  connect(SharePlatform::SinaWeibo, "wb" + appKey);
}

void SharingKit::connectQQ(const std::string& appId) { connect(SharePlatform::QQ, "tencent" + appId); }

void SharingKit::connectQZone(const std::string& appKey, const std::string& /*appSecret*/) {
  // QZone uses the same "tencent" prefix as QQ, so both may return through one scheme.
  connect(SharePlatform::QZone, "tencent" + appKey);
}

void SharingKit::connectWeChat(const std::string& appId) { connect(SharePlatform::WeChat, appId); }

void SharingKit::connect(SharePlatform platform, std::string returnScheme) {
  assertMainThread();
  // Duplicates are not filtered: connecting a platform twice lists it twice, and the sheet then
  // offers it twice.
  connections_.push_back({platform, std::move(returnScheme)});
}

bool SharingKit::handleOpenURL(const std::string& url, const std::optional<std::string>& sourceApplication) {
  assertMainThread();
  const auto parsed = Url::fromString(url);
  const bool handled = parsed && std::any_of(connections_.begin(), connections_.end(), [&](const Connection& c) {
                         return equalIgnoringCase(c.returnScheme, parsed->scheme());
                       });
  seen_.push_back({url, sourceApplication, handled});
  return handled;
}

void SharingKit::showShareActionSheet(ShareContent content, bool statusBarTips, ShareResultHandler handler) {
  assertMainThread();
  const auto top = topController();
  // With no key window or no top screen, no sheet appears and the handler is never called.
  if (!top) return;
  std::vector<SharePlatform> offered;
  for (const auto& connection : connections_) offered.push_back(connection.platform);
  top->presentViewController(
      std::make_shared<ShareSheet>(std::move(offered), std::move(content), statusBarTips, std::move(handler)), true);
}

std::optional<ShareError> SharingKit::share(SharePlatform platform, const ShareContent& content) {
  assertMainThread();
  // A missing app fails before anything is recorded, so shares_ holds only shares that succeeded.
  if (auto error = missingApp(platform)) return error;
  shares_.push_back({platform, content});
  return std::nullopt;
}

void SharingKit::showStatusBarTip(const std::string& text) {
  assertMainThread();
  // A newer tip invalidates the older timer, so the earlier tip's closing cannot clear the new
  // text before its full two seconds.
  if (tipClosing_) tipClosing_->invalidate();
  statusBarTip_ = text;
  tipClosing_ = Timer::scheduled(kStatusBarTipTime, false, [this] { statusBarTip_.reset(); });
}

void SharingKit::reset() {
  connections_.clear();
  seen_.clear();
  shares_.clear();
  if (tipClosing_) tipClosing_->invalidate();
  tipClosing_.reset();
  statusBarTip_.reset();
}

}  // namespace platform
