/*
 * Builds the order list's view in code and registers the list with the storyboard. loadView lays
 * out the two top buttons with the table beneath them and makes this screen the table's data
 * source and delegate, so the rows come from its own table methods. registerSendExpressScene adds
 * a factory for the screen and one push segue from it to each of four destination screens.
 */
#include "orders/SendExpressScene.h"

#include <memory>

#include "orders/SendExpress.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

using platform::Rect;

// Below the status bar; the list hides the navigation bar.
constexpr double kTop = 20;
constexpr double kControlsHeight = 36;

// Makes a system button with a frame, a title for the normal state and the identifier by which the
// scene's views can be found.
std::shared_ptr<platform::Button> sceneButton(const char* identifier, const char* title, const Rect& frame) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::System);
  button->frame = frame;
  button->identifier = identifier;
  button->setTitleForState(title, platform::ControlStateNormal);
  return button;
}

}  // namespace

// A row of two controls (back, refresh) at the top and the order table under them.
void SendExpress::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();

  returnButton = sceneButton("returnButton", "返回", {8, kTop, 60, kControlsHeight});
  returnButton->addTargetActionForControlEvents(platform::whileAlive(self(), &SendExpress::PushLastActionPress),
                                                platform::ControlEventTouchUpInside);
  root->addSubview(returnButton);
  // The 68 leaves the same 8-point margin on the right as the back button has on the left: on a
  // 320-wide screen the button spans 252 to 312.
  refreshButton = sceneButton("refreshButton", "刷新", {screen.width - 68, kTop, 60, kControlsHeight});
  refreshButton->addTargetActionForControlEvents(platform::whileAlive(self(), &SendExpress::buttonAc),
                                                 platform::ControlEventTouchUpInside);
  root->addSubview(refreshButton);

  // With these values the table starts at 60, 4 points under the buttons, and takes the rest of
  // the screen's height.
  const double tableTop = kTop + kControlsHeight + 4;
  detaileView = std::make_shared<platform::TableView>(Rect{0, tableTop, screen.width, screen.height - tableTop});
  detaileView->identifier = "detaileView";
  detaileView->dataSource = std::static_pointer_cast<platform::TableViewDataSource>(self());
  detaileView->delegate = std::static_pointer_cast<platform::TableViewDelegate>(self());
  root->addSubview(detaileView);
  setView(root);
}

void registerSendExpressScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kSendExpressScene, [] { return std::make_shared<SendExpress>(); });
  for (const auto& [segue, destination] :
       {std::pair{kZBarSegue, kZBarScene}, std::pair{kEvaluateSegue, kEvaluateScene},
        std::pair{kCalculerSegue, kCalculerScene}, std::pair{kMoneySegue, kMoneyScene}}) {
    storyboard.addSegue(kSendExpressScene, segue, destination, platform::SegueKind::Push);
  }
}

}  // namespace movira
