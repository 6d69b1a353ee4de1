/*
 * Builds the promotions screen on the shared web-page controller. The page description fixes its
 * kind, file, busy caption and bar behaviour, and the back action pops the screen.
 */
#include "info/HuoDongView.h"

#include "platform/ui/Storyboard.h"
#include "sending/MapScene.h"

namespace movira {

namespace {

// Has static storage, so the reference that WebPageViewController keeps to it stays valid for
// every screen made.
const WebPage kPromotionsPage{ScreenKind::HuoDongView, "huodong.html", "正在加载。。。", true};

}  // namespace

HuoDongView::HuoDongView() : WebPageViewController(kPromotionsPage) {}

void HuoDongView::installChrome() { ScreenChrome::of(ScreenKind::HuoDongView).install(*this, &HuoDongView::doPush); }

void HuoDongView::doPush() { popScreen(*this); }

void registerHuoDongScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kHuoDongScene, [] { return std::make_shared<HuoDongView>(); });
}

}  // namespace movira
