/*
 * Tests placeCall, which adds a web view to the given screen view for each number and records a
 * call with Telephony only when the number makes a dial URL. Each test starts with an empty
 * Telephony log and no alerts. Each test settles the main run loop before it checks, so queued
 * work has run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/CallPlacer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/Telephony.h"
#include "platform/services/WebView.h"
#include "platform/ui/AlertView.h"

namespace movira {
namespace {

using platform::Telephony;

class CallPlacerTest : public testing::Test {
 protected:
  void SetUp() override {
    Telephony::shared().reset();
    platform::AlertView::dismissAll();
  }

  // Counts the screen view's web-view subviews and flags any whose frame is not the empty rect, so
  // every count also checks that the views stay invisible.
  size_t webViews() const {
    size_t count = 0;
    for (const auto& v : screenView->subviews()) {
      if (auto web = std::dynamic_pointer_cast<platform::WebView>(v)) {
        EXPECT_EQ(web->frame, platform::Rect{}) << "the web view must stay invisible";
        ++count;
      }
    }
    return count;
  }

  std::shared_ptr<platform::View> screenView = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 568});
};

TEST_F(CallPlacerTest, EachCallLeavesItsOwnInvisibleWebView) {
  placeCall(*screenView, std::string("13800138000"));
  placeCall(*screenView, std::string("4008-123-456"));
  // The repeated number shows that duplicates are neither merged nor skipped: three calls give
  // three views and three log entries, in call order.
  placeCall(*screenView, std::string("13800138000"));
  platform::RunLoop::main().settle();
  EXPECT_EQ(webViews(), 3u);
  EXPECT_EQ(Telephony::shared().calls(), (std::vector<std::string>{"13800138000", "4008-123-456", "13800138000"}));
}

TEST_F(CallPlacerTest, ANumberThatMakesNoUrlPlacesNoCallAndShowsNothing) {
  // A number with spaces, one in full-width digits and an absent Text each make no URL. None
  // places a call or raises an alert, yet each still adds a view.
  for (const Text& number : {Text("138 0013 8000"), Text("１３８"), Text()}) placeCall(*screenView, number);
  platform::RunLoop::main().settle();
  EXPECT_TRUE(Telephony::shared().calls().empty());
  EXPECT_EQ(webViews(), 3u) << "the web view is added all the same";
  EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

}  // namespace
}  // namespace movira
