/*
 * Tests the shared sharing kit: which return URLs it accepts for the platforms connected to it,
 * and the share sheet it presents over a screen. SharingKitTest resets the one shared kit before
 * every test, since connections, seen URLs, recorded shares and the status bar tip would otherwise
 * carry over between tests. ShareSheetTest adds a key window whose root is a plain screen. It
 * shows the sheet over that screen with a handler that appends to heard, and finds and taps the
 * sheet's buttons by title inside the view with the "shareSheet" identifier. Checks are made only
 * through the outcome callback, the kit's records and the status bar tip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/SharingKit.h"
#include "platform/services/SharingKitSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class SharingKitTest : public testing::Test {
 protected:
  // Reset first: kit refers to a single shared instance, so without this a platform connected in
  // one test would still be offered in the next.
  void SetUp() override { kit.reset(); }
  // Bound when each fixture object is built; every test reaches the same object through it.
  SharingKit& kit = SharingKit::shared();
};

TEST_F(SharingKitTest, AnswersYesOnlyForTheReturnUrlsOfConnectedPlatforms) {
  LogCapture log;
  kit.connectSinaWeibo("1234567890", "0123456789abcdef0123456789abcdef", "https://example.com/cb");
  // The WeChat return scheme is the id itself; the second case writes it in capitals and is still
  // accepted, so the scheme is compared without regard to case.
  kit.connectWeChat("wx0123456789abcdef");
  struct Case {
    const char* url;
    bool handled;
  };
  const Case cases[] = {
      {"wb1234567890://response?id=1", true},
      {"WX0123456789ABCDEF://pay/?ret=0", true},
      {"tencent1105000000://qzapp/mqzone/0", false},  // QQ was not connected
      {"wb999://response", false},
      {"Movira://safepay/?x", false},
      {"not a url", false},
  };
  // Every call is recorded in seenUrls, accepted or not, with the source application as passed;
  // the next assertion counts all six, the unparsable text included.
  for (const auto& c : cases) EXPECT_EQ(kit.handleOpenURL(c.url, "com.sina.weibo"), c.handled) << c.url;
  ASSERT_EQ(kit.seenUrls().size(), std::size(cases));
  EXPECT_EQ(kit.seenUrls()[0].url, "wb1234567890://response?id=1");
  EXPECT_EQ(kit.seenUrls()[0].sourceApplication, "com.sina.weibo");
  EXPECT_TRUE(log.lines().empty()) << "the kit writes nothing, least of all its secrets";
}

TEST_F(SharingKitTest, QQAndQZoneReturnThroughTheQQIdentifier) {
  kit.connectQQ("1105000000");
  kit.connectQZone("1105000000", "AbCdEf0123456789");
  // connections() lists platforms in the order they were connected; QQ and QZone stay two entries
  // though they share one id.
  ASSERT_EQ(kit.connections().size(), 2u);
  EXPECT_EQ(kit.connections()[0].platform, SharePlatform::QQ);
  EXPECT_EQ(kit.connections()[1].platform, SharePlatform::QZone);
  // The tencent scheme with the shared id is accepted; called without a second argument, the
  // recorded source application is empty.
  EXPECT_TRUE(kit.handleOpenURL("tencent1105000000://qzapp/mqzone/0"));
  EXPECT_EQ(kit.seenUrls().back().sourceApplication, std::nullopt);
}

// What the page's result handler heard.
struct Heard {
  std::optional<SharePlatform> platform;
  ShareResponseState state;
  std::optional<ShareError> error;
  // True when the screen no longer presented anything at the moment the handler ran, meaning the
  // sheet was dismissed before the outcome was reported.
  bool sheetGoneFirst;
};

class ShareSheetTest : public SharingKitTest {
 protected:
  // The sheet is presented over screen, so screen must be the root of a key, visible window before
  // any test shows it.
  void SetUp() override {
    SharingKitTest::SetUp();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
  }

  // Connects all four platforms, so the sheet offers a button for each plus cancel.
  void connectAll() {
    kit.connectSinaWeibo("1234567890", "0123456789abcdef0123456789abcdef", "https://example.com/cb");
    kit.connectQQ("1105000000");
    kit.connectQZone("1105000000", "AbCdEf0123456789");
    kit.connectWeChat("wx0123456789abcdef");
  }

  // Each outcome appends one Heard; statusBarTips is handed to the kit to ask for a status bar tip
  // after the share.
  void showSheet(bool statusBarTips = false) {
    kit.showShareActionSheet(item, statusBarTips, [this](std::optional<SharePlatform> platform, ShareResponseState state,
                                          const std::optional<ShareError>& error) {
      heard.push_back({platform, state, error, screen->presentedViewController() == nullptr});
    });
  }

  // Null when screen presents nothing or something other than a ShareSheet; buttons() and tap()
  // dereference it, so they need a sheet on screen.
  std::shared_ptr<ShareSheet> sheet() const { return std::dynamic_pointer_cast<ShareSheet>(screen->presentedViewController()); }

  // The titles of the sheet's buttons, top to bottom.
  std::vector<std::string> buttons() const {
    std::vector<std::string> titles;
    // Only direct subviews of the "shareSheet" view that are Buttons count; labels and other views
    // are skipped, and an untitled button appears as an empty string.
    for (const auto& view : sheet()->view()->findByIdentifier("shareSheet")->subviews())
      if (auto button = std::dynamic_pointer_cast<Button>(view)) titles.push_back(button->currentTitle().value_or(""));
    return titles;
  }

  // A person taps the sheet's button with the title.
  bool tap(const std::string& title) const {
    for (const auto& view : sheet()->view()->findByIdentifier("shareSheet")->subviews()) {
      auto button = std::dynamic_pointer_cast<Button>(view);
      // Returns what Interaction::tap reports for the first button whose title matches; titles
      // compare as optionals, so an untitled button never matches.
      if (button && button->currentTitle() == title) return Interaction::tap(*button);
    }
    // A missing button is a non-fatal failure; returning false lets the caller's ASSERT_TRUE stop
    // the test.
    ADD_FAILURE() << "the sheet has no button " << title;
    return false;
  }

  ShareContent item{"Movira是国内首家移动端快递发货App", "Movira是国内首家移动端快递发货App", "ico.png", "Movira",
                    "http://127.0.0.1:8080/qmx_server/download.html", "手机下载MoviraApp,轻松一键发快递",
                    ShareMediaType::News};
  std::shared_ptr<ViewController> screen = std::make_shared<ViewController>();
  std::shared_ptr<Window> window = std::make_shared<Window>();
  std::vector<Heard> heard;
};

TEST_F(ShareSheetTest, OffersTheConnectedPlatformsOnTopOfTheScreen) {
  kit.connectSinaWeibo("1234567890", "0123456789abcdef0123456789abcdef", "https://example.com/cb");
  kit.connectQQ("1105000000");
  showSheet();
  ASSERT_NE(sheet(), nullptr);
  // One button per connected platform and cancel last; QZone and WeChat were not connected, so
  // they are absent. Showing the sheet reports nothing by itself.
  EXPECT_EQ(buttons(), (std::vector<std::string>{"新浪微博", "QQ", "取消"}));
  EXPECT_TRUE(heard.empty());
}

TEST_F(ShareSheetTest, WithoutConnectedPlatformsOnlyCancelIsOffered) {
  showSheet();
  EXPECT_EQ(buttons(), (std::vector<std::string>{"取消"}));
  bool noted = false;
  // noted stays true once any label carries the expected note.
  for (const auto& view : sheet()->view()->findByIdentifier("shareSheet")->subviews())
    if (auto label = std::dynamic_pointer_cast<Label>(view)) noted = noted || label->text == "没有可分享的平台";
  EXPECT_TRUE(noted) << "a note says why";
  ASSERT_TRUE(tap("取消"));
  ASSERT_EQ(heard.size(), 1u);
  // Cancel with nothing connected still reports exactly once.
  EXPECT_EQ(heard[0].state, ShareResponseState::Cancel);
}

TEST_F(ShareSheetTest, EachChoiceEndsInItsOutcomeAfterTheSheetHasGone) {
  const struct {
    const char* button;
    std::optional<SharePlatform> platform;
    ShareResponseState state;
    int errorCode;
  } cases[] = {
      {"新浪微博", SharePlatform::SinaWeibo, ShareResponseState::Success, 0},
      {"QQ空间", SharePlatform::QZone, ShareResponseState::Success, 0},
      {"QQ", SharePlatform::QQ, ShareResponseState::Fail, -6004},
      {"微信", SharePlatform::WeChat, ShareResponseState::Fail, -22003},
      {"取消", std::nullopt, ShareResponseState::Cancel, 0},
  };
  connectAll();
  // The sheet is shown again for each case because every tap, cancel included, dismisses it; heard
  // is cleared so each case sees only its own outcome.
  for (const auto& c : cases) {
    heard.clear();
    showSheet();
    ASSERT_TRUE(tap(c.button)) << c.button;
    ASSERT_EQ(heard.size(), 1u) << c.button;
    EXPECT_EQ(heard[0].platform, c.platform) << c.button;
    EXPECT_EQ(heard[0].state, c.state) << c.button;
    EXPECT_TRUE(heard[0].sheetGoneFirst) << c.button;
    // An error comes exactly with the failing choices, whose cases carry a nonzero expected code;
    // success and cancel report none.
    EXPECT_EQ(heard[0].error.has_value(), c.errorCode != 0) << c.button;
    if (heard[0].error) {
      EXPECT_EQ(heard[0].error->errorCode, c.errorCode);
      EXPECT_FALSE(heard[0].error->errorDescription.empty());
    }
  }
  // Of the five choices only the two successes, Weibo then QZone, are recorded, each with the
  // content given to the sheet.
  ASSERT_EQ(kit.shares().size(), 2u) << "only the shares that went through are recorded";
  EXPECT_EQ(kit.shares()[0].platform, SharePlatform::SinaWeibo);
  EXPECT_EQ(kit.shares()[0].content.url, item.url);
  EXPECT_EQ(kit.shares()[1].platform, SharePlatform::QZone);
}

TEST_F(ShareSheetTest, ASheetItsPresenterTakesAwayIsACancelButOneCoveredIsNot) {
  connectAll();
  showSheet();
  const auto shown = sheet();
  ASSERT_NE(shown, nullptr);
  const auto cover = std::make_shared<ViewController>();
  // Presenting over the sheet takes it off screen without dismissing it; once the cover goes the
  // sheet is back and no outcome has been reported.
  shown->presentViewController(cover, false);
  EXPECT_FALSE(shown->isOnScreen());
  cover->dismissViewControllerAnimated(false);
  EXPECT_TRUE(shown->isOnScreen());
  EXPECT_TRUE(heard.empty()) << "covered for a while, the sheet is still up";

  // Dismissing from screen, the presenter, ends the sheet: one cancel with no platform and no
  // error, reported after the sheet has gone, and no share recorded.
  screen->dismissViewControllerAnimated(true);
  EXPECT_EQ(screen->presentedViewController(), nullptr);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].platform, std::nullopt);
  EXPECT_EQ(heard[0].state, ShareResponseState::Cancel);
  EXPECT_EQ(heard[0].error, std::nullopt);
  EXPECT_TRUE(heard[0].sheetGoneFirst);
  EXPECT_TRUE(kit.shares().empty());
}

TEST_F(ShareSheetTest, StatusBarTipsTellTheOutcomeOfAShareForAMoment) {
  connectAll();
  const struct {
    const char* choice;
    bool tips;
    std::optional<std::string> tip;
  } cases[] = {
      {"新浪微博", true, "分享成功"},
      {"QQ", true, "分享失败"},
      {"取消", true, std::nullopt},
      {"新浪微博", false, std::nullopt},
  };
  for (const auto& c : cases) {
    showSheet(c.tips);
    ASSERT_TRUE(tap(c.choice));
    // The tip appears at once when tips are on: the success text for Weibo, the failure text for
    // QQ, and none for cancel or when tips are off.
    EXPECT_EQ(kit.statusBarTip(), c.tip) << c.choice;
    // It is still there after 1.9 seconds and gone at 2.0, so it lasts two seconds; each case ends
    // with the tip cleared, so the cases do not affect each other.
    RunLoop::main().advance(Seconds(1.9));
    EXPECT_EQ(kit.statusBarTip(), c.tip) << c.choice;
    RunLoop::main().advance(Seconds(0.1));
    EXPECT_EQ(kit.statusBarTip(), std::nullopt) << c.choice;
  }
}

}  // namespace
}  // namespace platform
