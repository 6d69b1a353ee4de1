// The chrome and the ways back of the information pages, as each page's scene makes it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "backend/Types.h"
#include "info/AboutViewScene.h"
#include "info/StaticPageScenes.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "support/ScreenStack.h"

namespace movira {
namespace {

using platform::Interaction;
using platform::SwipeDirection;

// One page's expectations: the scene to push, the title label's text (or nullopt when the title
// view is not a Label), whether there is a left bar button, whether the page shows the bar, and a
// text that one of the page view's direct subview labels must show.
struct Row {
  const char* scene;
  Text title;
  bool backButton;
  bool showsBar;  // else the bar stays as the screen before left it
  const char* shows;
};

// gtest prints a parameter through PrintTo, so failure output names only the scene.
void PrintTo(const Row& row, std::ostream* os) { *os << row.scene; }

class PageChromeTest : public testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    registerAboutScene(*stack.board);
    registerStaticPageScenes(*stack.board);
  }

  // Sets the bar state without animation before the push, so that rows with showsBar false can be
  // checked to keep that state.
  std::shared_ptr<platform::ViewController> open(bool barHiddenBefore) {
    stack.navigation->setNavigationBarHidden(barHiddenBefore, false);
    return stack.push(GetParam().scene);
  }

  // Swipes the page view's last direct subview and reports whether the page is no longer on top.
  // Each call pushes a new page.
  bool leftBy(SwipeDirection direction) {
    auto page = open(false);
    auto content = page->view()->subviews().back();
    Interaction::swipe(*content, direction);
    return stack.navigation->topViewController() != page;
  }

  testsupport::ScreenStack stack;
};

TEST_P(PageChromeTest, TitleBarAndContent) {
  const Row& row = GetParam();
  for (const bool hiddenBefore : {false, true}) {
    auto page = open(hiddenBefore);
    // A page that shows the bar shows it whatever came before. Otherwise the bar keeps the state
    // set before the push.
    EXPECT_EQ(stack.navigation->isNavigationBarHidden(), row.showsBar ? false : hiddenBefore);
    auto title = std::dynamic_pointer_cast<platform::Label>(page->navigationItem().titleView());
    EXPECT_EQ(title ? title->text : std::nullopt, row.title);
    EXPECT_EQ(page->navigationItem().leftBarButtonItem() != nullptr, row.backButton);
    bool shown = false;
    for (const auto& view : page->view()->subviews()) {
      auto label = std::dynamic_pointer_cast<platform::Label>(view);
      shown = shown || (label && label->text == row.shows);
    }
    EXPECT_TRUE(shown) << row.shows;
    stack.navigation->popToRootViewControllerAnimated(false);
  }
}

TEST_P(PageChromeTest, BackWays) {
  EXPECT_FALSE(leftBy(SwipeDirection::Left));
  EXPECT_FALSE(leftBy(SwipeDirection::Up));
  EXPECT_FALSE(leftBy(SwipeDirection::Down));
  // Pops the three pages left by the refused swipes, so the right swipe's page is the only one
  // above the root.
  stack.navigation->popToRootViewControllerAnimated(false);
  EXPECT_TRUE(leftBy(SwipeDirection::Right));
  EXPECT_EQ(stack.navigation->topViewController(), stack.root);
  if (GetParam().backButton) {
    auto page = open(false);
    // Tapping the left bar button also has to lead straight back to the root.
    ASSERT_TRUE(Interaction::tapItem(*page->navigationItem().leftBarButtonItem()));
    EXPECT_EQ(stack.navigation->topViewController(), stack.root);
  }
}

// The name generator names each instance by its scene identifier.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageChromeTest,
    testing::Values(Row{kAboutScene, "关于Movira", true, true, "客服电话: 4008123456"},
                    Row{kJiFenGuizScene, "积分规则", true, true, "1. 订单完成后评价快递员，每次得10积分。"},
                    Row{kShareInfoScene, "分享", true, true, "把Movira推荐给朋友"},
                    Row{kAddressListScene, std::nullopt, false, false, "北京东城网点：北京市东城区东长安街1号"},
                    Row{kChatScene, std::nullopt, false, false,
                        "在线客服暂未开通。如需帮助，请在“关于Movira”页面拨打客服电话或发送邮件。"}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace movira
