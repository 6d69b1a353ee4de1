#include "app/MenuScene.h"

#include "backend/ScreenChrome.h"
#include "backend/SoftSegue.h"
#include "orders/SendExpressScene.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

// Below the status bar and the navigation bar.
constexpr double kTop = 64;
constexpr double kEntryHeight = 40;
constexpr double kEntryPitch = 44;
constexpr double kMargin = 20;

}  // namespace

const std::vector<MenuEntry>& menuEntries() {
  static const std::vector<MenuEntry> entries = {
      {"orders", "我的订单", kSendExpressScene},
  };
  return entries;
}

void MenuViewController::loadView() {
  const platform::Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  double y = kTop + 8;
  for (const MenuEntry& entry : menuEntries()) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::System);
    button->frame = {kMargin, y, screen.width - 2 * kMargin, kEntryHeight};
    button->identifier = entry.identifier;
    button->setTitleForState(entry.title, platform::ControlStateNormal);
    std::weak_ptr<MenuViewController> weak = std::static_pointer_cast<MenuViewController>(shared_from_this());
    button->addTargetActionForControlEvents(
        [weak, identifier = entry.identifier](platform::Control&) {
          if (auto menu = weak.lock()) menu->open(identifier);
        },
        platform::ControlEventTouchUpInside);
    root->addSubview(button);
    entryButtons.push_back(button);
    y += kEntryPitch;
  }
  setView(root);
}

void MenuViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  ScreenChrome::of(ScreenKind::MenuViewController).install(*this, &MenuViewController::doRight);
}

void MenuViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::MenuViewController).screenWillAppear(*this);
}

void MenuViewController::doRight() { popScreen(*this); }

void MenuViewController::open(const char* identifier) { performSegueSoftly(*this, identifier, shared_from_this()); }

void registerMenuScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kMenuScene, [] { return std::make_shared<MenuViewController>(); });
  for (const MenuEntry& entry : menuEntries()) {
    storyboard.addSegue(kMenuScene, entry.identifier, entry.destinationScene, platform::SegueKind::Push);
  }
}

}  // namespace movira
