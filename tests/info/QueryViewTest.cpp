/*
 * Tests the share page, pushed through the shared InfoScreenTest fixture. SetUp connects the
 * sharing kit to Sina Weibo, QQ, QZone and WeChat before it opens the page. shareWith taps the
 * share button, finds the sheet presented over the page, and taps the sheet button whose title
 * matches. The checks compare the log lines, the shared ProgressOverlay's state and status, and
 * the shares the kit records.
 */
#include "info/QueryView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InfoScreenFixture.h"
#include "platform/foundation/Log.h"
#include "platform/services/SharingKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ProgressOverlay.h"

namespace movira::infotest {
namespace {

using platform::Interaction;
using platform::ProgressOverlay;
using platform::SharingKit;

class QueryViewTest : public InfoScreenTest {
 protected:
  void SetUp() override {
    InfoScreenTest::SetUp();
    auto& kit = SharingKit::shared();
    kit.connectSinaWeibo("1234567890", "0123456789abcdef0123456789abcdef", "https://example.com/cb");
    kit.connectQQ("1105000000");
    kit.connectQZone("1105000000", "AbCdEf0123456789");
    kit.connectWeChat("wx0123456789abcdef");
    page = open<QueryView>(kQueryViewScene);
  }

  // The person presses share and picks the button of the sheet with this title.
  void shareWith(const std::string& choice) {
    // The share button is found by identifier in the page view's tree, and the sheet must then be
    // presented over the page.
    ASSERT_TRUE(Interaction::tap(*page->view()->findByIdentifier("shareButton")));
    const auto sheet = page->presentedViewController();
    ASSERT_NE(sheet, nullptr) << "the share sheet shows on top";
    // Only the direct subviews of the view identified as shareSheet are searched. The first button
    // whose current title matches is tapped.
    for (const auto& view : sheet->view()->findByIdentifier("shareSheet")->subviews()) {
      auto button = std::dynamic_pointer_cast<platform::Button>(view);
      if (button && button->currentTitle() == choice) {
        ASSERT_TRUE(Interaction::tap(*button));
        return;
      }
    }
    // Reached only when no button matched. It fails the test and names the missing choice.
    FAIL() << "the sheet offers no " << choice;
  }

  std::shared_ptr<QueryView> page;
};

TEST_F(QueryViewTest, APictureInItsScrollViewWithoutNavigationBar) {
  // The page hides the navigation bar that the fixture's stack shows by default.
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_EQ(page->view()->backgroundColor, (platform::Color{242 / 255.0, 240 / 255.0, 239 / 255.0, 1.0}));
  EXPECT_EQ(page->scrollView->contentSize, (platform::Size{320, 490}));
  EXPECT_TRUE(page->scrollView->scrollEnabled);
  // The image view fills the scroll view's frame, while the content size of 320 by 490 lets it
  // scroll.
  EXPECT_EQ(page->imageView->frame,
            (platform::Rect{0, 0, page->scrollView->frame.width, page->scrollView->frame.height}));
}

TEST_F(QueryViewTest, TheBackButtonAndARightSwipeLeave) {
  ASSERT_TRUE(Interaction::tap(*page->view()->findByIdentifier("backButton")));
  EXPECT_EQ(navigation->topViewController(), below);
  page = open<QueryView>(kQueryViewScene);
  // A left swipe is refused and leaves the page on top.
  EXPECT_FALSE(Interaction::swipe(*page->view(), platform::SwipeDirection::Left));
  ASSERT_TRUE(Interaction::swipe(*page->view(), platform::SwipeDirection::Right));
  EXPECT_EQ(navigation->topViewController(), below);
}

TEST_F(QueryViewTest, ASuccessfulShareSharesTheItemAndShowsNothing) {
  // The link setting is written before sharing. Without it, the default link is used, as the next
  // test shows.
  platform::Settings::set(kShareLinkSetting, "https://movira.example/app");
  platform::LogCapture log;
  shareWith("新浪微博");
  // Exactly two log lines are allowed: the press and the success. A success also leaves no overlay
  // and no sheet.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"点击分享按钮", "分享成功"}));
  EXPECT_FALSE(ProgressOverlay::isVisible());
  EXPECT_EQ(page->presentedViewController(), nullptr);
  ASSERT_EQ(SharingKit::shared().shares().size(), 1u);
  const auto& item = SharingKit::shared().shares()[0].content;
  EXPECT_EQ(item.content, "Movira是国内首家移动端快递发货App");
  // The default content must equal the content itself.
  EXPECT_EQ(item.defaultContent, item.content);
  EXPECT_EQ(item.imagePath, "ico.png");
  EXPECT_EQ(item.title, "Movira");
  EXPECT_EQ(item.url, "https://movira.example/app");
  EXPECT_EQ(item.description, "手机下载MoviraApp,轻松一键发快递");
  EXPECT_EQ(item.mediaType, platform::ShareMediaType::News);
}

TEST_F(QueryViewTest, TheShareLinkIsTheBackEndsDownloadPageUnlessSet) {
  shareWith("QQ空间");
  ASSERT_EQ(SharingKit::shared().shares().size(), 1u);
  // With no link set, the share URL is the back end's base URL followed by "download.html".
  EXPECT_EQ(SharingKit::shared().shares()[0].content.url, server.baseUrl() + "download.html");
}

TEST_F(QueryViewTest, AFailureShowsInTheOverlayForItsShortTime) {
  const struct {
    const char* choice;
    const char* shown;
    const char* logged;
  } cases[] = {
      {"QQ", "尚未安装QQ", "发布失败!error code == -6004, error code == QQ客户端未安装"},
      {"微信", "微信客户端未安装", "发布失败!error code == -22003, error code == 微信客户端未安装"},
  };
  for (const auto& c : cases) {
    platform::LogCapture log;
    shareWith(c.choice);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"点击分享按钮", c.logged}));
    EXPECT_EQ(ProgressOverlay::state(), ProgressOverlay::State::Error) << c.choice;
    EXPECT_EQ(ProgressOverlay::status(), c.shown);
    // The overlay is still visible 1.2 s after the failure and gone by 1.4 s.
    platform::RunLoop::main().advance(platform::Seconds(1.2));
    EXPECT_TRUE(ProgressOverlay::isVisible()) << c.choice;
    platform::RunLoop::main().advance(platform::Seconds(0.2));
    EXPECT_FALSE(ProgressOverlay::isVisible()) << c.choice;
  }
  // A failed share records nothing in the kit.
  EXPECT_TRUE(SharingKit::shared().shares().empty());
}

TEST_F(QueryViewTest, CancellingTheSheetChangesNothing) {
  platform::LogCapture log;
  // "取消" is one of the sheet's buttons. Tapping it closes the sheet with only the press logged and
  // leaves the page on top.
  shareWith("取消");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"点击分享按钮"});
  EXPECT_EQ(page->presentedViewController(), nullptr);
  EXPECT_FALSE(ProgressOverlay::isVisible());
  EXPECT_EQ(navigation->topViewController(), page);
}

}  // namespace
}  // namespace movira::infotest
