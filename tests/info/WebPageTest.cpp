/*
 * Tests the price page and the activity page together, since both use WebPageViewController. Each
 * Twin gives the scene, the page path, the title, the busy panel's caption, and whether the bar
 * shows once loading finishes. Pages open through InfoScreenTest, so they load from the loopback
 * back end, and requestsForPage counts requests for the /qmx_server/ path. A page counts as
 * waiting only while its busy panel sits in the page's view and the panel's indicator is
 * animating.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "InfoScreenFixture.h"
#include "info/CheckPrice.h"
#include "info/HuoDongView.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"

namespace movira::infotest {
namespace {

using platform::AlertView;

// The twins differ only in these.
struct Twin {
  const char* scene;
  const char* page;
  const char* title;
  const char* caption;
  // Whether the navigation bar is shown when the load finishes, even if it was hidden during the
  // load.
  bool showsBarWhenFinished;
};

const Twin kTwins[] = {
    {"CheckPrice", "price.html", "平台价", "正在加载...", false},
    {"HuoDongView", "huodong.html", "活动", "正在加载。。。", true},
};

class WebPageTest : public InfoScreenTest, public testing::WithParamInterface<Twin> {
 protected:
  std::shared_ptr<WebPageViewController> openPage() { return open<WebPageViewController>(GetParam().scene); }

  static bool waiting(WebPageViewController& page) {
    return page.wait->superview() == page.view() && page.wait->activityView->isAnimating();
  }
  size_t requestsForPage() const {
    size_t count = 0;
    // The comparison adds 1 for a matching path and 0 otherwise.
    for (const auto& request : server.requests()) count += request.path == std::string("/qmx_server/") + GetParam().page;
    return count;
  }
  void hideBar() { navigation->setNavigationBarHidden(true, false); }
  bool barShown() const { return !navigation->isNavigationBarHidden(); }
};

TEST_P(WebPageTest, EveryAppearanceLoadsThePageUnderTheBusyPanelUntilItHasLoaded) {
  server.reply(GetParam().page, testsupport::CannedReply{"<p>页</p>", 200, "text/html"});
  platform::LogCapture log;
  auto page = openPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(page->navigationItem().titleView())->text, GetParam().title);
  EXPECT_TRUE(waiting(*page));
  // The busy panel is a 110 by 110 square placed at 105, 229.
  EXPECT_EQ(page->wait->frame, (platform::Rect{105, 229, 110, 110}));
  EXPECT_EQ(page->wait->reloadLable->text, GetParam().caption);
  EXPECT_TRUE(page->wait->reloadLable->adjustsFontSizeToFitWidth);

  // The bar is hidden during the load so the finish can be seen either to show it or to leave it
  // hidden, per showsBarWhenFinished.
  hideBar();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_FALSE(waiting(*page));
  EXPECT_FALSE(page->wait->activityView->isAnimating());
  EXPECT_EQ(page->webView->pageContent(), "<p>页</p>");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"开始", "完成"}));
  EXPECT_EQ(barShown(), GetParam().showsBarWhenFinished);
  EXPECT_TRUE(AlertView::visibleAlerts().empty());

  // Each appearance loads the page again: the panel returns and the server sees a second request.
  appearAgain();
  EXPECT_TRUE(waiting(*page));
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_FALSE(waiting(*page));
  EXPECT_EQ(requestsForPage(), 2u);
}

TEST_P(WebPageTest, AFailedLoadShowsThePlatformsWordsInAnUntitledAlert) {
  // Nothing listens at this base URL, so the load fails.
  platform::Settings::set("MOVIRA_SERVER_URL", testsupport::unusedBaseUrl());
  platform::LogCapture log;
  auto page = openPage();
  hideBar();
  ASSERT_TRUE(platform::RunLoop::main().settle());

  EXPECT_FALSE(waiting(*page));
  // After a failed load, both twins show the bar.
  EXPECT_TRUE(barShown());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"开始", "失败"}));
  // Either button only closes the alert. After "取消", the page appears again and fails again, which
  // gives the alert checked on the next pass with "确定".
  for (int button : {0, 1}) {
    const auto alert = AlertView::topmostAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, std::nullopt);
    EXPECT_EQ(alert->message, "未能连接到服务器。");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
    alert->pressButton(button);
    EXPECT_TRUE(AlertView::visibleAlerts().empty()) << "the button only closes the alert";
    EXPECT_EQ(navigation->topViewController(), page);
    if (button == 0) {
      appearAgain();
      ASSERT_TRUE(platform::RunLoop::main().settle());
    }
  }
}

TEST_P(WebPageTest, LeavingDuringALoadStopsItAndHearsNoMore) {
  std::promise<void> gate;
  // The handler blocks until the gate opens, so the load is still in flight when the page is left.
  server.handle(GetParam().page, [answer = gate.get_future().share()](const testsupport::ReceivedRequest&) {
    answer.wait();
    return testsupport::CannedReply{"<p>页</p>", 200, "text/html"};
  });
  platform::LogCapture log;
  // A weak pointer, so the test does not keep the page alive. Expiry later shows the page was
  // released.
  std::weak_ptr<WebPageViewController> page = openPage();
  ASSERT_TRUE(server.waitForRequests(1));
  // Holds the web view past the page's release so its state can be checked afterwards.
  const auto webView = page.lock()->webView;
  ASSERT_TRUE(platform::Interaction::swipe(*page.lock()->view(), platform::SwipeDirection::Right));
  EXPECT_EQ(navigation->topViewController(), below);
  EXPECT_FALSE(webView->isLoading());
  // The server answers only after the page has been left. The answer must reach neither the web
  // view nor the log.
  gate.set_value();
  ASSERT_TRUE(platform::RunLoop::main().settle());

  EXPECT_TRUE(page.expired());
  EXPECT_EQ(webView->pageContent(), std::nullopt);
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  for (const auto& line : log.lines()) EXPECT_NE(line, "完成");
}

// Instantiates every test once for each twin.
INSTANTIATE_TEST_SUITE_P(Twins, WebPageTest, testing::ValuesIn(kTwins));

}  // namespace
}  // namespace movira::infotest
