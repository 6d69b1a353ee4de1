#pragma once

namespace platform {
class SharingKit;
}

namespace movira {

// The settings that hold the social platforms' keys and secrets; they are never logged.
inline constexpr const char* kWeiboAppKeySetting = "MOVIRA_WEIBO_APP_KEY";
inline constexpr const char* kWeiboAppSecretSetting = "MOVIRA_WEIBO_APP_SECRET";
inline constexpr const char* kWeiboRedirectUrlSetting = "MOVIRA_WEIBO_REDIRECT_URL";
inline constexpr const char* kQQAppIdSetting = "MOVIRA_QQ_APP_ID";
inline constexpr const char* kQQAppKeySetting = "MOVIRA_QQ_APP_KEY";
inline constexpr const char* kWeChatAppIdSetting = "MOVIRA_WECHAT_APP_ID";

// Connects Sina Weibo, QQ, QZone and WeChat, in that order. A platform whose settings are
// missing is left out; one log line names the platforms left out and the settings they miss.
void connectSharingPlatforms(platform::SharingKit& kit);

}  // namespace movira
