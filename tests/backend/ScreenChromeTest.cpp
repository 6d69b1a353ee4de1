/*
 * Tests ScreenChrome, which gives each ScreenKind its navigation chrome: a title label, an
 * optional back button, a right swipe that pops, and a rule for the bar each time the screen
 * appears. ChromedScreen installs the chrome in viewDidLoad and calls screenWillAppear in
 * viewWillAppear, and install receives doRight, which pops the screen. The parameterized suite
 * pushes each kind over a map screen and compares the result with its Row. The map screen is
 * tested on its own: it gets a wide title and nothing that pops it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/ScreenChrome.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace movira {
namespace {

using platform::Interaction;
using platform::SwipeDirection;

// A screen that does with its chrome what every screen of the app does.
class ChromedScreen : public platform::ViewController {
 public:
  explicit ChromedScreen(ScreenKind kind) : kind_(kind) {}

  void viewDidLoad() override {
    ViewController::viewDidLoad();
    // A content subview gives swipes a target inside the root view, so the swipe test can show
    // that a gesture on a child still pops.
    view()->addSubview(std::make_shared<platform::View>(platform::Rect{20, 100, 280, 200}));
    ScreenChrome::of(kind_).install(*this, &ChromedScreen::doRight);
  }
  void viewWillAppear(bool animated) override {
    ViewController::viewWillAppear(animated);
    // screenWillAppear runs on every appearance, not only the first, so the bar rule is applied
    // again after a pop back to this screen.
    ScreenChrome::of(kind_).screenWillAppear(*this);
  }
  void doRight() { popScreen(*this); }

 private:
  ScreenKind kind_;
};

// One row per screen kind. An absent title means no title label, backButton says whether a left
// item exists, and bar says what happens to the bar on appearing.
struct Row {
  ScreenKind kind;
  const char* name;
  Text title;
  bool backButton;
  NavigationBarOnAppear bar;
};

// Makes gtest print just the row name in failure messages.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

using Bar = NavigationBarOnAppear;
// An absent Text for rows whose screen has no title label.
const Text none;

class ScreenChromeTest : public testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    platform::AlertView::dismissAll();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }

  // Pushes the row's screen over the map screen, with the bar as the screen before left it.
  std::shared_ptr<ChromedScreen> pushScreen(bool barHiddenBefore) {
    // The bar is set without animation before the push, so BarOnEveryAppearance can start from
    // either state.
    navigation->setNavigationBarHidden(barHiddenBefore, false);
    auto screen = std::make_shared<ChromedScreen>(GetParam().kind);
    navigation->pushViewController(screen, true);
    return screen;
  }

  // Turns the row's rule into the expected hidden state. For example, Unchanged with the bar
  // hidden before gives true, and Shown gives false whatever came before.
  bool barHiddenOnAppearing(bool before) const {
    switch (GetParam().bar) {
      case Bar::Shown: return false;
      case Bar::Hidden: return true;
      case Bar::Unchanged: return before;
    }
    // Reached only for a value outside the three enumerators.
    return before;
  }

  // Declaration order matters: navigation is built with map as its root, so map must be
  // initialized first.
  std::shared_ptr<ChromedScreen> map = std::make_shared<ChromedScreen>(ScreenKind::MapViewController);
  std::shared_ptr<platform::NavigationController> navigation =
      platform::NavigationController::withRootViewController(map);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
};

TEST_P(ScreenChromeTest, TitleLabelAndBackButton) {
  const Row& row = GetParam();
  auto screen = pushScreen(false);
  auto& item = screen->navigationItem();

  auto label = std::dynamic_pointer_cast<platform::Label>(item.titleView());
  if (row.title) {
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, row.title);
    // The frame is fixed at 100 by 44 whatever the title's length.
    EXPECT_EQ(label->frame, (platform::Rect{0, 0, 100, 44})) << "whatever the length of the title";
    EXPECT_EQ(label->font, platform::Font::boldSystemFont(20));
    EXPECT_EQ(label->textColor, platform::Color::white());
    EXPECT_EQ(label->textAlignment, platform::TextAlignment::Center);
    EXPECT_EQ(label->backgroundColor, platform::Color::clear());
  } else {
    EXPECT_EQ(item.titleView(), nullptr);
  }

  if (!row.backButton) {
    EXPECT_EQ(item.leftBarButtonItem(), nullptr);
    return;
  }
  ASSERT_TRUE(item.leftBarButtonItem());
  auto button = std::dynamic_pointer_cast<platform::Button>(item.leftBarButtonItem()->customView);
  ASSERT_TRUE(button);
  EXPECT_EQ(button->buttonType, platform::ButtonType::Custom);
  EXPECT_EQ(button->frame, (platform::Rect{0, 0, 15, 15}));
  // The back button shows only its background image, with no title.
  EXPECT_EQ(button->currentBackgroundImage(), "fanhui.png");
  EXPECT_EQ(button->currentTitle(), std::nullopt);
  EXPECT_EQ(button->titleLabel()->font, platform::Font::systemFont(13));
  EXPECT_TRUE(Interaction::tap(*button));
  EXPECT_EQ(navigation->topViewController(), map);
}

TEST_P(ScreenChromeTest, OnlyARightSwipeOnTheRootViewPops) {
  auto screen = pushScreen(false);
  // front() is the content view that viewDidLoad added.
  auto content = screen->view()->subviews().front();
  for (const auto direction : {SwipeDirection::Left, SwipeDirection::Up, SwipeDirection::Down}) {
    Interaction::swipe(*content, direction);
    EXPECT_EQ(navigation->topViewController(), screen);
  }
  EXPECT_TRUE(Interaction::swipe(*content, SwipeDirection::Right));
  EXPECT_EQ(navigation->topViewController(), map);
}

TEST_P(ScreenChromeTest, SwipeIsOffWhileTheScreenSwitchesTouchesOffButTheBackButtonWorks) {
  auto screen = pushScreen(false);
  // With the root view's interaction off, the swipe is refused. The back button lives in the bar,
  // outside that view, so it still pops.
  screen->view()->userInteractionEnabled = false;
  EXPECT_FALSE(Interaction::swipe(*screen->view(), SwipeDirection::Right));
  EXPECT_EQ(navigation->topViewController(), screen);
  // Rows without a back button skip the tap.
  if (auto back = screen->navigationItem().leftBarButtonItem()) {
    EXPECT_TRUE(Interaction::tap(*back->customView));
    EXPECT_EQ(navigation->topViewController(), map);
  }
}

TEST_P(ScreenChromeTest, BarOnEveryAppearance) {
  // Every pass ends with the map on top, so the next push starts fresh.
  for (const bool hiddenBefore : {false, true}) {
    auto screen = pushScreen(hiddenBefore);
    EXPECT_EQ(navigation->isNavigationBarHidden(), barHiddenOnAppearing(hiddenBefore))
        << "bar hidden before: " << hiddenBefore;

    // Coming back to the top after the screen above it goes.
    navigation->pushViewController(std::make_shared<platform::ViewController>(), false);
    // The bar is flipped while a plain screen is on top, then popped away. For Unchanged rows the
    // flipped state must survive; the others must apply their rule again.
    navigation->setNavigationBarHidden(!hiddenBefore, false);
    navigation->popViewControllerAnimated(true);
    EXPECT_EQ(navigation->isNavigationBarHidden(), barHiddenOnAppearing(!hiddenBefore)) << "after a pop";

    navigation->popViewControllerAnimated(true);
    // Appearing again, the map screen shows the bar whatever the pushed screen did.
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the map screen shows the bar again";
  }
}

// The name lambda turns each row's name into the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    EveryScreen, ScreenChromeTest,
    testing::Values(
        Row{ScreenKind::SendExpress, "SendExpress", none, false, Bar::Hidden},
        Row{ScreenKind::ScanCourierViewController, "ScanCourierViewController", "评价信息", true, Bar::Unchanged},
        Row{ScreenKind::EvaluateViewController, "EvaluateViewController", "评价", true, Bar::Shown},
        Row{ScreenKind::ZBarViewController, "ZBarViewController", "扫描单号", true, Bar::Shown},
        Row{ScreenKind::CalculerView, "CalculerView", "计价器", true, Bar::Shown},
        Row{ScreenKind::MoneyViewController, "MoneyViewController", "付款金额", true, Bar::Shown},
        Row{ScreenKind::BlindAliPayID, "BlindAliPayID", "支付宝", true, Bar::Shown},
        Row{ScreenKind::ExpressView, "ExpressView", "查快递", true, Bar::Shown},
        Row{ScreenKind::QueryView, "QueryView", none, false, Bar::Hidden},
        Row{ScreenKind::CheckPrice, "CheckPrice", "平台价", true, Bar::Shown},
        Row{ScreenKind::HuoDongView, "HuoDongView", "活动", true, Bar::Shown},
        Row{ScreenKind::AboutView, "AboutView", "关于Movira", true, Bar::Shown},
        Row{ScreenKind::JiFenGuizViewController, "JiFenGuizViewController", "积分规则", true, Bar::Shown},
        Row{ScreenKind::ShareViewController, "ShareViewController", "分享", true, Bar::Shown},
        Row{ScreenKind::AddressListViewController, "AddressListViewController", none, false, Bar::Unchanged},
        Row{ScreenKind::ChatViewController, "ChatViewController", none, false, Bar::Unchanged},
        Row{ScreenKind::MenuViewController, "MenuViewController", "菜单", true, Bar::Shown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenChrome, TheMapScreenHasAWideTitleAndNothingThatPopsIt) {
  platform::AlertView::dismissAll();
  auto map = std::make_shared<ChromedScreen>(ScreenKind::MapViewController);
  auto navigation = platform::NavigationController::withRootViewController(map);
  auto window = std::make_shared<platform::Window>();
  window->setRootViewController(navigation);
  // The bar is hidden before the window shows, and the map's appearance must show it again, as the
  // last check expects.
  navigation->setNavigationBarHidden(true, false);
  window->makeKeyAndVisible();

  auto label = std::dynamic_pointer_cast<platform::Label>(map->navigationItem().titleView());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text, "Movira");
  EXPECT_EQ(label->frame, (platform::Rect{0, 0, 320, 44})) << "as wide as the screen's view";
  EXPECT_EQ(label->font, platform::Font::boldSystemFont(20));
  EXPECT_EQ(map->navigationItem().leftBarButtonItem(), nullptr);
  // With no recognizers at all on the map's view, a right swipe is refused and nothing pops.
  EXPECT_TRUE(map->view()->gestureRecognizers().empty());
  EXPECT_FALSE(Interaction::swipe(*map->view(), SwipeDirection::Right));
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

}  // namespace
}  // namespace movira
