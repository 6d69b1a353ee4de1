#pragma once

#include <functional>
#include <memory>

#include "backend/Types.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/ViewController.h"

namespace movira {

enum class ScreenKind {
  MapViewController,
  SendExpress,
  ScanCourierViewController,
  EvaluateViewController,
  ZBarViewController,
  CalculerView,
  MoneyViewController,
  BlindAliPayID,
  ExpressView,
  QueryView,
  CheckPrice,
  HuoDongView,
  AboutView,
  JiFenGuizViewController,
  ShareViewController,
  AddressListViewController,
  ChatViewController,
  // Ours, not one of the app's own screens: the menu below the map screen.
  MenuViewController,
};

enum class NavigationBarOnAppear { Shown, Hidden, Unchanged };

// What a screen shows at the top of the one navigation stack: its title label, its back
// button, the rightward swipe that leaves it, and the navigation bar while it is on top.
struct ScreenChrome {
  Text title;
  // The root screen's title label spans its view instead of 100 points.
  bool titleAsWideAsView = false;
  bool backButton = false;
  bool swipe = false;
  NavigationBarOnAppear bar = NavigationBarOnAppear::Unchanged;

  // The row of the screen table for the kind.
  static const ScreenChrome& of(ScreenKind kind);

  // Run once when the screen's view has loaded; the back button and the swipe send the
  // back action, which the screen's own member function does.
  template <typename Screen>
  void install(Screen& screen, void (Screen::*backAction)()) const {
    install(screen, platform::whileAlive(std::static_pointer_cast<Screen>(screen.shared_from_this()), backAction));
  }
  void install(platform::ViewController& screen, std::function<void()> backAction) const;

  // Run on every appearance, after the platform's own handling.
  void screenWillAppear(platform::ViewController& screen) const;
};

// Every back action ends here: the screen's navigation controller pops its top screen.
void popScreen(platform::ViewController& screen);

}  // namespace movira
