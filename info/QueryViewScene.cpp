/*
 * Builds the share page's views in code. A root view the size of the main screen holds the back
 * and share buttons in one row below the status bar, with a scroll view holding the picture
 * beneath them. Both buttons send their actions through whileAlive with the page. The outlets set
 * here are adjusted later by viewDidLoad.
 */
#include <memory>

#include "backend/TitledButton.h"
#include "info/QueryView.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

using platform::Rect;

constexpr double kTop = 20;
constexpr double kButtonRow = 44;

}  // namespace

// No navigation bar: a row with the back and share buttons under the status bar, and the
// picture filling the rest.
void QueryView::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  const auto self = std::static_pointer_cast<QueryView>(shared_from_this());

  auto back = titledButton("backButton", "返回", {10, kTop, 60, kButtonRow});
  back->addTargetActionForControlEvents(platform::whileAlive(self, &QueryView::PushLastActionPress),
                                        platform::ControlEventTouchUpInside);
  root->addSubview(back);
  // Right-aligned: x is the width minus 70 and the button is 60 wide, leaving the same 10-point
  // margin as the back button on the left.
  auto share = titledButton("shareButton", "分享", {screen.width - 70, kTop, 60, kButtonRow});
  share->addTargetActionForControlEvents(platform::whileAlive(self, &QueryView::clickShareButton),
                                         platform::ControlEventTouchUpInside);
  root->addSubview(share);

  // With kTop at 20 and the button row at 44, the scroll view starts at 64 and fills the rest of
  // the screen's height.
  const double top = kTop + kButtonRow;
  scrollView = std::make_shared<platform::ScrollView>(Rect{0, top, screen.width, screen.height - top});
  scrollView->identifier = "scrollView";
  imageView = std::make_shared<platform::ImageView>(Rect{0, 0, screen.width, screen.height - top}, "tuijian.png");
  imageView->identifier = "imageView";
  scrollView->addSubview(imageView);
  root->addSubview(scrollView);
  setView(root);
}

void registerQueryViewScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kQueryViewScene, [] { return std::make_shared<QueryView>(); });
}

}  // namespace movira
