/*
 * Builds a rounded busy panel with a centred spinner and a caption, and adds it to or removes it
 * from a screen's view while the spinner turns.
 */
#include "backend/WaitView.h"

namespace movira {

WaitView::WaitView(const platform::Rect& frame) : platform::View(frame) {}

std::shared_ptr<WaitView> WaitView::initWithFrame(const platform::Rect& frame) {
  // Plain new is needed because the constructor is private, which make_shared cannot reach.
  std::shared_ptr<WaitView> panel(new WaitView(frame));
  const double w = frame.width;
  const double h = frame.height;
  // The 30-point spinner sits 10 points from the top and is centred: in a panel 120 points wide,
  // its x is (120 - 30) / 2 = 45.
  panel->activityView = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::WhiteLarge,
                                                                          platform::Rect{(w - 30) / 2, 10, 30, 30});
  panel->activityView->identifier = "activityView";
  panel->layer.cornerRadius = 6;
  panel->layer.masksToBounds = true;
  auto caption = std::make_shared<platform::Label>(platform::Rect{0, h - 50, w, 30});
  caption->identifier = "reloadLable";
  caption->text = "努力加载中···";
  caption->textColor = platform::Color::white();
  caption->textAlignment = platform::TextAlignment::Center;
  caption->backgroundColor = platform::Color::clear();
  panel->reloadLable = caption;
  panel->backgroundPatternImage = "Wait";
  panel->addSubview(panel->activityView);
  panel->addSubview(panel->reloadLable);
  return panel;
}

void WaitView::showIn(platform::View& screenView) {
  // shared_from_this needs the panel to be owned by a shared_ptr, which initWithFrame ensures.
  screenView.addSubview(shared_from_this());
  activityView->startAnimating();
}

void WaitView::hide() {
  removeFromSuperview();
  activityView->stopAnimating();
}

}  // namespace movira
