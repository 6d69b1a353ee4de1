/*
 * Shows the back end's price.html through WebPageViewController with a loading text. The
 * overridden installChrome hook sets doRight, which pops the screen. The registration function
 * lets the storyboard create this page by scene name.
 */
#include "info/CheckPrice.h"

#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

const WebPage kPricePage{ScreenKind::CheckPrice, "price.html", "正在加载...", false};

}  // namespace

CheckPrice::CheckPrice() : WebPageViewController(kPricePage) {}

void CheckPrice::installChrome() { ScreenChrome::of(ScreenKind::CheckPrice).install(*this, &CheckPrice::doRight); }

void CheckPrice::doRight() { popScreen(*this); }

void registerCheckPriceScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kCheckPriceScene, [] { return std::make_shared<CheckPrice>(); });
}

}  // namespace movira
