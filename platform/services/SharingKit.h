#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"

namespace platform {

enum class SharePlatform { SinaWeibo, QQ, QZone, WeChat };

// The social-sharing kit. Connecting a platform keeps the identifier that the platform's
// app returns to (its URL scheme); secrets are taken for the platform's sign-in and never
// kept or written anywhere. Main thread only.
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

  // YES when the URL returns from a connected platform's app.
  bool handleOpenURL(const std::string& url, const std::optional<std::string>& sourceApplication = std::nullopt);
  const std::vector<SeenUrl>& seenUrls() const { return seen_; }

  void reset();

 private:
  void connect(SharePlatform platform, std::string returnScheme);

  std::vector<Connection> connections_;
  std::vector<SeenUrl> seen_;
};

}  // namespace platform
