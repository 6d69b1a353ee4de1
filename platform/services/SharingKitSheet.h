#pragma once

#include <optional>
#include <vector>

#include "platform/services/SharingKit.h"
#include "platform/ui/ViewController.h"

namespace platform {

// The sharing kit's share sheet: over the dimmed screen, a panel at the bottom with one
// button per offered platform and "取消". A pick takes the sheet away, then shares (with a tip
// in the status bar when asked for) and tells the handler; so does cancel, as a cancel.
class ShareSheet : public ViewController {
 public:
  ShareSheet(std::vector<SharePlatform> platforms, ShareContent content, bool statusBarTips, ShareResultHandler handler);

  void loadView() override;

 private:
  void choose(std::optional<SharePlatform> platform);

  const std::vector<SharePlatform> platforms_;
  const ShareContent content_;
  const bool statusBarTips_;
  ShareResultHandler handler_;
};

}  // namespace platform
