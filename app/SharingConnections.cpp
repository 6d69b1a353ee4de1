#include "app/SharingConnections.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/SharingKit.h"

namespace movira {

namespace {

// The settings' values, or nothing after one log line naming those that are missing.
std::optional<std::vector<std::string>> settings(const char* platformName, std::initializer_list<const char*> names) {
  std::vector<std::string> values;
  std::string missing;
  for (const char* name : names) {
    auto value = platform::Settings::get(name);
    if (value && !value->empty()) {
      values.push_back(std::move(*value));
    } else {
      missing += (missing.empty() ? "" : ", ") + std::string(name);
    }
  }
  if (missing.empty()) return values;
  platform::logLine(std::string(platformName) + " sharing is off; missing settings: " + missing);
  return std::nullopt;
}

}  // namespace

void connectSharingPlatforms(platform::SharingKit& kit) {
  if (auto v = settings("Sina Weibo", {kWeiboAppKeySetting, kWeiboAppSecretSetting, kWeiboRedirectUrlSetting})) {
    kit.connectSinaWeibo((*v)[0], (*v)[1], (*v)[2]);
  }
  if (auto v = settings("QQ", {kQQAppIdSetting})) kit.connectQQ((*v)[0]);
  if (auto v = settings("QZone", {kQQAppIdSetting, kQQAppKeySetting})) kit.connectQZone((*v)[0], (*v)[1]);
  if (auto v = settings("WeChat", {kWeChatAppIdSetting})) kit.connectWeChat((*v)[0]);
}

}  // namespace movira
