/*
 * Connects the sharing kit to each social platform whose settings are all present and non-empty. A
 * MissingSettings collector gathers the platforms left out and the setting names they lack, and
 * logs them once at the end. Only names and platform names reach the log, never values.
 */
#include "app/SharingConnections.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/SharingKit.h"

namespace movira {

namespace {

// The platforms left out and the settings they miss, told in one log line.
class MissingSettings {
 public:
  // The settings' values, or nothing when any is missing.
  std::optional<std::vector<std::string>> values(const char* platformName, std::initializer_list<const char*> names) {
    std::vector<std::string> values;
    bool complete = true;
    for (const char* name : names) {
      auto value = platform::Settings::get(name);
      // An empty value counts as missing, the same as an absent setting.
      if (value && !value->empty()) {
        values.push_back(std::move(*value));
        continue;
      }
      complete = false;
      // A setting shared by two platforms is listed once. If the QQ app id is missing, QQ and
      // QZone are both left out, but the id's name appears once.
      if (std::find(settings_.begin(), settings_.end(), name) == settings_.end()) settings_.push_back(name);
    }
    // The values come back in the order of names, and the callers index them by that order.
    if (complete) return values;
    platforms_.push_back(platformName);
    return std::nullopt;
  }

  void log() const {
    // Nothing is logged when every platform connected.
    if (platforms_.empty()) return;
    platform::logLine("sharing is off for " + joined(platforms_) + "; missing settings: " + joined(settings_));
  }

 private:
  static std::string joined(const std::vector<std::string>& words) {
    std::string out;
    // For example, {"QQ", "QZone"} gives "QQ, QZone".
    for (const auto& word : words) out += (out.empty() ? "" : ", ") + word;
    return out;
  }

  std::vector<std::string> platforms_;
  std::vector<std::string> settings_;
};

}  // namespace

void connectSharingPlatforms(platform::SharingKit& kit) {
  MissingSettings missing;
  if (auto v = missing.values("Sina Weibo", {kWeiboAppKeySetting, kWeiboAppSecretSetting, kWeiboRedirectUrlSetting})) {
    kit.connectSinaWeibo((*v)[0], (*v)[1], (*v)[2]);
  }
  if (auto v = missing.values("QQ", {kQQAppIdSetting})) kit.connectQQ((*v)[0]);
  if (auto v = missing.values("QZone", {kQQAppIdSetting, kQQAppKeySetting})) kit.connectQZone((*v)[0], (*v)[1]);
  if (auto v = missing.values("WeChat", {kWeChatAppIdSetting})) kit.connectWeChat((*v)[0]);
  missing.log();
}

}  // namespace movira
