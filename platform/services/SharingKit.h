#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"

namespace platform {

class Timer;

enum class SharePlatform { SinaWeibo, QQ, QZone, WeChat };

// The platform's name as the share sheet shows it ("新浪微博", "QQ", "QQ空间", "微信").
std::string sharePlatformName(SharePlatform platform);

// The kit's media types; a news item is a titled link with a picture and a text.
enum class ShareMediaType { Text = 0, Image = 1, News = 2 };

// An item to share, as the kit's content builder takes it.
struct ShareContent {
  std::string content;
  std::string defaultContent;
  // The picture's file, loaded by the kit from that path.
  std::string imagePath;
  std::string title;
  std::string url;
  std::string description;
  ShareMediaType mediaType = ShareMediaType::News;
};

enum class ShareResponseState { Success, Fail, Cancel };

struct ShareError {
  int errorCode = 0;
  std::string errorDescription;
};

// The outcome of one share sheet: the platform the person chose (none on cancel), the state,
// and the error of a failure.
using ShareResultHandler =
    std::function<void(std::optional<SharePlatform>, ShareResponseState, const std::optional<ShareError>&)>;

// The social-sharing kit. Connecting a platform keeps the identifier that the platform's
// app returns to (its URL scheme); secrets are taken for the platform's sign-in and never
// kept or written anywhere. Main thread only.
//
// The share sheet offers the connected platforms only. This device has neither the QQ nor
// the WeChat app, so sharing to those fails (QQ with -6004); Sina Weibo and QZone share
// through their web pages. Every share made is recorded, in order, for tests and the terminal.
class SharingKit {
 public:
  struct Connection {
    SharePlatform platform;
    // The scheme of the URLs through which the platform's app returns.
    std::string returnScheme;
  };
  struct SeenUrl {
    std::string url;
    // Present when the application's four-argument entry handed the URL over.
    std::optional<std::string> sourceApplication;
    bool handled = false;
  };

  static SharingKit& shared();

  void connectSinaWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUri);
  void connectQQ(const std::string& appId);
  void connectQZone(const std::string& appKey, const std::string& appSecret);
  void connectWeChat(const std::string& appId);
  const std::vector<Connection>& connections() const { return connections_; }

  // Shows the share sheet on top of the key window's screens, with the connected platforms
  // and a cancel button; the handler hears the outcome once the person has chosen. With
  // status-bar tips the kit also tells a share's success or failure in the status bar.
  void showShareActionSheet(ShareContent content, bool statusBarTips, ShareResultHandler handler);
  // Shares the item to the platform as the sheet does when the person picks it: nothing, or
  // why the share failed.
  std::optional<ShareError> share(SharePlatform platform, const ShareContent& content);

  struct Share {
    SharePlatform platform;
    ShareContent content;
  };
  const std::vector<Share>& shares() const { return shares_; }

  // The kit's notice in the status bar, for a moment on the run loop's clock.
  void showStatusBarTip(const std::string& text);
  const std::optional<std::string>& statusBarTip() const { return statusBarTip_; }

  // YES when the URL returns from a connected platform's app.
  bool handleOpenURL(const std::string& url, const std::optional<std::string>& sourceApplication = std::nullopt);
  const std::vector<SeenUrl>& seenUrls() const { return seen_; }

  void reset();

 private:
  void connect(SharePlatform platform, std::string returnScheme);

  std::vector<Connection> connections_;
  std::vector<SeenUrl> seen_;
  std::vector<Share> shares_;
  std::optional<std::string> statusBarTip_;
  std::shared_ptr<Timer> tipClosing_;
};

}  // namespace platform
