#pragma once

#include <memory>
#include <optional>

#include "platform/services/SharingKit.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Storyboard;
}

namespace movira {

inline constexpr const char* kQueryViewScene = "QueryView";
// The link that a share carries: the app's web page; by default the download page of the back end.
inline constexpr const char* kShareLinkSetting = "MOVIRA_SHARE_LINK";

// The share page: a picture, and a button that recommends the app on the social platforms
// through the sharing kit's share sheet. A failed share shows briefly in the progress overlay.
class QueryView : public platform::ViewController {
 public:
  // Outlets of the scene.
  std::shared_ptr<platform::ScrollView> scrollView;
  std::shared_ptr<platform::ImageView> imageView;

  // The scene (QueryViewScene.cpp): the picture in its scroll view, the back and share buttons.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void doLeft();
  void PushLastActionPress();
  void clickShareButton();

 private:
  void shareResult(std::optional<platform::SharePlatform> platform, platform::ShareResponseState state,
                   const std::optional<platform::ShareError>& error);
};

void registerQueryViewScene(platform::Storyboard& storyboard);

}  // namespace movira
