#include "sending/ScanCourierScene.h"

#include <memory>
#include <string>

#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "sending/ScanCourierViewController.h"
#include "sending/StarTable.h"

namespace movira {

namespace {

using platform::Rect;

// Below the navigation bar and the status bar.
constexpr double kTop = 64;

std::shared_ptr<platform::Label> outletLabel(const char* identifier, const Rect& frame) {
  auto label = std::make_shared<platform::Label>(frame);
  label->identifier = identifier;
  return label;
}

}  // namespace

// The header (name, company, points, five stars) is in the view; the caption above the
// ratings and their table are outside it until the page adds them when it has loaded.
void ScanCourierViewController::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();

  nameLabel = outletLabel("nameLabel", {20, kTop + 10, 180, 24});
  nameLabel->font = platform::Font::boldSystemFont(18);
  companyLable = outletLabel("companyLable", {20, kTop + 38, 180, 20});
  jifenLabel = outletLabel("jifenLabel", {210, kTop + 10, 90, 24});
  jifenLabel->textAlignment = platform::TextAlignment::Right;
  for (auto* view : {&nameLabel, &companyLable, &jifenLabel}) root->addSubview(*view);

  int index = 0;
  for (auto* star : {&star1, &star2, &star3, &star4, &star5}) {
    *star = std::make_shared<platform::ImageView>(Rect{20.0 + index * 24, kTop + 66, 20, 20}, StarTable::kFullStar);
    (*star)->identifier = "star" + std::to_string(++index);
    root->addSubview(*star);
  }

  jieguLable = outletLabel("jieguLable", {20, kTop + 96, 280, 24});
  jieguLable->text = "客户评价";
  EtableView = std::make_shared<platform::TableView>(Rect{0, kTop + 124, screen.width, screen.height - kTop - 124});
  EtableView->identifier = "EtableView";
  auto self = std::static_pointer_cast<ScanCourierViewController>(shared_from_this());
  EtableView->dataSource = self;
  EtableView->delegate = self;
  setView(root);
}

void registerScanCourierScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kScanCourierScene, [] { return std::make_shared<ScanCourierViewController>(); });
}

}  // namespace movira
