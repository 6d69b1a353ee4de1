/*
 * Keeps one fixed table of how each kind of screen dresses its navigation area, and applies a row
 * in two steps. install runs once after the view loads and adds the title label, back button and
 * rightward swipe that the row asks for. screenWillAppear runs on each appearance and shows or
 * hides the navigation bar. The back button and the swipe both call the same back action, which
 * ends in popScreen.
 */
#include "backend/ScreenChrome.h"

#include <map>
#include <stdexcept>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace movira {

namespace {

using Bar = NavigationBarOnAppear;

// Titled rows get a 100-point title, a back button and the swipe; swipeOnly rows get only the
// swipe. The fields follow ScreenChrome's order: title, titleAsWideAsView, backButton, swipe, bar.
ScreenChrome titled(const char* title, Bar bar) { return {title, false, true, true, bar}; }
ScreenChrome swipeOnly(Bar bar) { return {std::nullopt, false, false, true, bar}; }

const std::map<ScreenKind, ScreenChrome>& table() {
  // The table is built on the first call. The map screen's row is the only one with a view-wide
  // title and with neither a back button nor a swipe.
  static const std::map<ScreenKind, ScreenChrome> rows = {
      {ScreenKind::MapViewController, {"Movira", true, false, false, Bar::Shown}},
      {ScreenKind::SendExpress, swipeOnly(Bar::Hidden)},
      {ScreenKind::ScanCourierViewController, titled("评价信息", Bar::Unchanged)},
      {ScreenKind::EvaluateViewController, titled("评价", Bar::Shown)},
      {ScreenKind::ZBarViewController, titled("扫描单号", Bar::Shown)},
      {ScreenKind::CalculerView, titled("计价器", Bar::Shown)},
      {ScreenKind::MoneyViewController, titled("付款金额", Bar::Shown)},
      {ScreenKind::BlindAliPayID, titled("支付宝", Bar::Shown)},
      {ScreenKind::ExpressView, titled("查快递", Bar::Shown)},
      {ScreenKind::QueryView, swipeOnly(Bar::Hidden)},
      {ScreenKind::CheckPrice, titled("平台价", Bar::Shown)},
      {ScreenKind::HuoDongView, titled("活动", Bar::Shown)},
      {ScreenKind::AboutView, titled("关于Movira", Bar::Shown)},
      {ScreenKind::JiFenGuizViewController, titled("积分规则", Bar::Shown)},
      {ScreenKind::ShareViewController, titled("分享", Bar::Shown)},
      {ScreenKind::AddressListViewController, swipeOnly(Bar::Unchanged)},
      {ScreenKind::ChatViewController, swipeOnly(Bar::Unchanged)},
      {ScreenKind::MenuViewController, titled("菜单", Bar::Shown)},
  };
  return rows;
}

constexpr double kBarHeight = 44;
constexpr double kTitleWidth = 100;
constexpr double kBackButtonSide = 15;

std::shared_ptr<platform::Label> titleLabel(const std::string& title, double width) {
  auto label = std::make_shared<platform::Label>(platform::Rect{0, 0, width, kBarHeight});
  label->identifier = "titleLabel";
  label->backgroundColor = platform::Color::clear();
  label->font = platform::Font::boldSystemFont(20);
  label->textColor = platform::Color::white();
  label->textAlignment = platform::TextAlignment::Center;
  label->text = title;
  return label;
}

std::shared_ptr<platform::Button> backButton(const std::function<void()>& backAction) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->frame = {0, 0, kBackButtonSide, kBackButtonSide};
  button->identifier = "backButton";
  button->setBackgroundImageForState("fanhui.png", platform::ControlStateNormal);
  button->titleLabel()->font = platform::Font::systemFont(13);
  button->addTargetActionForControlEvents([backAction](platform::Control&) { backAction(); },
                                          platform::ControlEventTouchUpInside);
  return button;
}

}  // namespace

// at throws std::out_of_range for a kind with no row; each ScreenKind enumerator shown has one.
const ScreenChrome& ScreenChrome::of(ScreenKind kind) { return table().at(kind); }

void ScreenChrome::install(platform::ViewController& screen, std::function<void()> backAction) const {
  auto view = screen.view();
  if (title) {
    // The map screen's title takes the view's width as read here, for example 320 points, instead
    // of 100.
    screen.navigationItem().setTitleView(titleLabel(*title, titleAsWideAsView ? view->frame.width : kTitleWidth));
  }
  if (backButton) {
    // The name is qualified to reach the free helper, because inside this function the member flag
    // backButton hides it.
    screen.navigationItem().setLeftBarButtonItem(
        platform::BarButtonItem::withCustomView(movira::backButton(backAction)));
  }
  if (swipe) {
    auto recognizer = std::make_shared<platform::SwipeGestureRecognizer>(
        [backAction](platform::GestureRecognizer&) { backAction(); });
    recognizer->direction = platform::SwipeDirection::Right;
    view->addGestureRecognizer(recognizer);
  }
}

void ScreenChrome::screenWillAppear(platform::ViewController& screen) const {
  // Unchanged keeps whatever bar state the screen below left; otherwise the bar is set without
  // animation.
  if (bar == NavigationBarOnAppear::Unchanged) return;
  if (auto navigation = screen.navigationController()) navigation->setNavigationBarHidden(bar == Bar::Hidden, false);
}

void popScreen(platform::ViewController& screen) {
  // A screen outside any navigation controller is left where it is.
  if (auto navigation = screen.navigationController()) navigation->popViewControllerAnimated(true);
}

}  // namespace movira
