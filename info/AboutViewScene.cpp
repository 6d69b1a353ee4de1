#include "info/AboutViewScene.h"

#include <string>

#include "backend/Types.h"
#include "info/AboutView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

using platform::Rect;

// Below the status bar and the navigation bar.
constexpr double kTop = 64;
constexpr double kRowHeight = 36;
constexpr double kVersionGap = 24;

}  // namespace

// The version, then the three contact ways, one a row; the contact rows take taps.
void AboutView::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  struct Row {
    std::shared_ptr<platform::Label> AboutView::*outlet;
    const char* identifier;
    Text text;  // the version is set when the view has loaded
  };
  const Row rows[] = {
      {&AboutView::versionLabel, "versionLabel", std::nullopt},
      {&AboutView::phoneLabel, "phoneLabel", "客服电话: " + servicePhone()},
      {&AboutView::linkLabel, "linkLabel", "官方网站: " + homePage()},
      {&AboutView::sendMailLabel, "sendMailLabel", "客服邮箱: " + supportMail()},
  };
  double top = kTop + 30;
  for (const Row& row : rows) {
    auto label = std::make_shared<platform::Label>(Rect{20, top, screen.width - 40, kRowHeight});
    label->identifier = row.identifier;
    label->text = row.text;
    label->adjustsFontSizeToFitWidth = true;
    // Labels take no touches of their own; the contact ways must.
    label->userInteractionEnabled = row.outlet != &AboutView::versionLabel;
    root->addSubview(label);
    this->*row.outlet = label;
    top += kRowHeight + (label == versionLabel ? kVersionGap : 0);
  }
  setView(root);
}

void registerAboutScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kAboutScene, [] { return std::make_shared<AboutView>(); });
}

}  // namespace movira
