/*
 * Builds the map screen's views in code and registers its scene and segues with the storyboard.
 * loadView lays out the map container, the two buttons and the locating panel, then puts the menu
 * button in the bar. The controller's viewDidLoad later places the map itself inside that
 * container, so loadView has to run first. Button actions reach the controller through self(), so
 * the controller must already be held by a shared_ptr when loadView runs.
 */
#include "sending/MapScene.h"

#include <memory>

#include "app/MainStoryboard.h"
#include "app/MenuScene.h"
#include "backend/SoftSegue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "sending/MapViewController.h"
#include "sending/ScanCourierScene.h"

namespace movira {

namespace {

using platform::Rect;

// Below the status bar and the navigation bar.
constexpr double kTop = 64;

// A custom button found by its identifier, with the given image as its background in the normal
// state.
std::shared_ptr<platform::Button> sceneButton(const char* identifier, const Rect& frame, const char* background) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->frame = frame;
  button->identifier = identifier;
  button->setBackgroundImageForState(background, platform::ControlStateNormal);
  return button;
}

}  // namespace

// The map fills the screen under the bar; the locate-me button and the send button lie on
// it, and the locating panel stands in the middle of it until the first position has come.
void MapViewController::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  // On a 320 by 568 screen, the area below the bars is 0, 64, 320, 504.
  const Rect below{0, kTop, screen.width, screen.height - kTop};
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();

  mapDiCeng = std::make_shared<platform::View>(below);
  mapDiCeng->identifier = "mapDiCeng";
  root->addSubview(mapDiCeng);

  // Positions count up from the screen's bottom: at a height of 568 the locate button sits at y
  // 458 and the send button at y 510, centred at x 60 on a width of 320.
  auto locateMe = sceneButton("locationButton", {12, screen.height - 110, 40, 40}, "dingwei.png");
  locateMe->addTargetActionForControlEvents(platform::whileAlive(self(), &MapViewController::doLocation),
                                            platform::ControlEventTouchUpInside);
  root->addSubview(locateMe);

  send = sceneButton("send", {(screen.width - 200) / 2, screen.height - 58, 200, 44}, "fahuo.png");
  send->setTitleForState("我要发货", platform::ControlStateNormal);
  send->setTitleColorForState(platform::Color::white(), platform::ControlStateNormal);
  // Nothing to send before the address is known.
  send->userInteractionEnabled = false;
  send->addTargetActionForControlEvents(platform::whileAlive(self(), &MapViewController::doSend), platform::ControlEventTouchUpInside);
  root->addSubview(send);

  // The panel is centred: on a width of 320 it starts at x 40, y 214, and inside its 240 points
  // the 30-wide spinner at 105 and the 100-wide retry button at 70 are both centred.
  loadViewOutlet = std::make_shared<platform::View>(Rect{(screen.width - 240) / 2, kTop + 150, 240, 130});
  loadViewOutlet->identifier = "loadView";
  loadViewOutlet->backgroundColor = platform::Color::white();
  loadViewOutlet->layer.cornerRadius = 8;
  waitActi =
      std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::Gray, Rect{105, 15, 30, 30});
  waitActi->identifier = "waitActi";
  loadViewOutlet->addSubview(waitActi);
  auto caption = std::make_shared<platform::Label>(Rect{0, 50, 240, 24});
  caption->text = "正在定位…";
  caption->textAlignment = platform::TextAlignment::Center;
  loadViewOutlet->addSubview(caption);
  auto again = platform::Button::buttonWithType(platform::ButtonType::System);
  again->frame = {70, 84, 100, 36};
  again->identifier = "firstReturn";
  again->setTitleForState("重新定位", platform::ControlStateNormal);
  again->addTargetActionForControlEvents(platform::whileAlive(self(), &MapViewController::firstReturn),
                                         platform::ControlEventTouchUpInside);
  loadViewOutlet->addSubview(again);
  root->addSubview(loadViewOutlet);

  setView(root);

  // The way to every other screen: our menu, from the bar's right button.
  auto menu = platform::Button::buttonWithType(platform::ButtonType::System);
  menu->frame = {0, 0, 44, 30};
  menu->identifier = kMenuSegue;
  menu->setTitleForState("菜单", platform::ControlStateNormal);
  menu->addTargetActionForControlEvents(
      [weak = std::weak_ptr<MapViewController>(self())](platform::Control&) {
        if (auto screen = weak.lock()) performSegueSoftly(*screen, kMenuSegue, screen);
      },
      platform::ControlEventTouchUpInside);
  navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(menu));
}

void registerMapScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kMapScene, [] { return std::make_shared<MapViewController>(); });
  storyboard.addSegue(kMapScene, "PushScan", kScanCourierScene, platform::SegueKind::Push);
  storyboard.addSegue(kMapScene, "pushHD", kHuoDongScene, platform::SegueKind::Push);
  // The menu segue's name is the same identifier the menu button carries.
  storyboard.addSegue(kMapScene, kMenuSegue, kMenuScene, platform::SegueKind::Push);
}

}  // namespace movira
