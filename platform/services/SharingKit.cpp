#include "platform/services/SharingKit.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

SharingKit& SharingKit::shared() {
  static SharingKit instance;
  return instance;
}

void SharingKit::connectSinaWeibo(const std::string& appKey, const std::string& /*appSecret*/,
                                  const std::string& /*redirectUri*/) {
  connect(SharePlatform::SinaWeibo, "wb" + appKey);
}

void SharingKit::connectQQ(const std::string& appId) { connect(SharePlatform::QQ, "tencent" + appId); }

void SharingKit::connectQZone(const std::string& appKey, const std::string& /*appSecret*/) {
  connect(SharePlatform::QZone, "tencent" + appKey);
}

void SharingKit::connectWeChat(const std::string& appId) { connect(SharePlatform::WeChat, appId); }

void SharingKit::connect(SharePlatform platform, std::string returnScheme) {
  assertMainThread();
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

void SharingKit::reset() {
  connections_.clear();
  seen_.clear();
}

}  // namespace platform
