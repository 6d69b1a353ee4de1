#pragma once

#include <optional>
#include <vector>

#include "platform/services/SharingKit.h"
#include "platform/ui/ViewController.h"

namespace platform {

// The sharing kit's share sheet: over the dimmed screen, a panel at the bottom with one
// button per offered platform and "取消". A pick takes the sheet away, then shares (with a tip
// in the status bar when asked for) and tells the handler. A sheet that goes without a pick,
// by its "取消" or because its presenter takes it away, tells the handler of a cancel.
class ShareSheet : public ViewController {
 public:
  ShareSheet(std::vector<SharePlatform> platforms, ShareContent content, bool statusBarTips, ShareResultHandler handler);

  void loadView() override;
  void viewDidDisappear(bool animated) override;

 private:
  void choose(std::optional<SharePlatform> platform);

  const std::vector<SharePlatform> platforms_;
  const ShareContent content_;
  const bool statusBarTips_;
  ShareResultHandler handler_;
  bool answered_ = false;
};

}  // namespace platform
