/*
 * Tests three small pieces. WaitView's busy panel is checked for its layout and for how its
 * caption fits. XYZError's alert must close itself two seconds after it is shown. BrekkoModel's
 * network check must read the interfaces NetworkReachability reports. The timer tests advance the
 * main run loop by hand, and the model tests swap in an interface source that TearDown clears.
 */
#include <gtest/gtest.h>

#include "backend/BrekkoModel.h"
#include "backend/WaitView.h"
#include "backend/XYZError.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/NetworkReachability.h"
#include "platform/ui/Screen.h"

namespace movira {
namespace {

using platform::Rect;
using platform::RunLoop;
using platform::Seconds;

TEST(WaitView, BuildsTheBusyPanel) {
  const auto panel = WaitView::initWithFrame({105, 229, 110, 110});
  EXPECT_EQ(panel->frame, (Rect{105, 229, 110, 110}));
  ASSERT_EQ(panel->subviews().size(), 2u);
  // The subviews come in a fixed order: the spinner first, then the caption.
  EXPECT_EQ(panel->subviews()[0], panel->activityView);
  EXPECT_EQ(panel->subviews()[1], panel->reloadLable);
  EXPECT_EQ(panel->activityView->frame, (Rect{40, 10, 30, 30}));
  EXPECT_EQ(panel->activityView->style, platform::ActivityIndicatorStyle::WhiteLarge);
  // The spinner is not started when the panel is built.
  EXPECT_FALSE(panel->activityView->isAnimating());
  EXPECT_EQ(panel->reloadLable->frame, (Rect{0, 60, 110, 30}));
  EXPECT_EQ(panel->reloadLable->text, "努力加载中···");
  EXPECT_EQ(panel->reloadLable->textColor, platform::Color::white());
  EXPECT_EQ(panel->reloadLable->textAlignment, platform::TextAlignment::Center);
  EXPECT_EQ(panel->reloadLable->backgroundColor, platform::Color::clear());
  EXPECT_EQ(panel->layer.cornerRadius, 6);
  EXPECT_TRUE(panel->layer.masksToBounds);
  EXPECT_EQ(panel->backgroundPatternImage, "Wait");
}

TEST(WaitView, ALongCaptionShrinksOnlyWhereItMay) {
  const auto shrinking = WaitView::initWithFrame({0, 0, 110, 110});
  const auto cutting = WaitView::initWithFrame({0, 0, 110, 110});
  shrinking->reloadLable->adjustsFontSizeToFitWidth = true;
  // Both panels get the same long caption, but only one label may shrink its font.
  for (const auto& panel : {shrinking, cutting}) panel->reloadLable->text = "正在上传。。。";

  EXPECT_LT(shrinking->reloadLable->displayedFont().size, cutting->reloadLable->font.size);
  EXPECT_EQ(shrinking->reloadLable->displayedText(), "正在上传。。。");
  EXPECT_EQ(cutting->reloadLable->displayedFont().size, cutting->reloadLable->font.size);
  // The label that may not shrink keeps its font size and cuts the text with an ellipsis instead.
  EXPECT_TRUE(cutting->reloadLable->displayedText().ends_with("…"));
}

class XYZErrorTest : public testing::Test {
 protected:
  void SetUp() override { platform::AlertView::dismissAll(); }
};

TEST_F(XYZErrorTest, ClosesItselfTwoSecondsAfterEachShowing) {
  auto error = std::make_shared<XYZError>("温馨提示");
  error->message = "上传失败";
  error->erroShow();
  std::weak_ptr<XYZError> shown = error;
  // Through the weak pointer the test shows that the alert outlives the last strong reference
  // until it closes.
  error.reset();  // the closing timer keeps it meanwhile
  ASSERT_EQ(platform::AlertView::topmostAlert(), shown.lock());
  EXPECT_EQ(shown.lock()->numberOfButtons(), 0);

  // At 1.9 s the alert is still visible, and it closes at exactly 2 s.
  RunLoop::main().advance(Seconds(1.9));
  EXPECT_TRUE(shown.lock()->isVisible());
  RunLoop::main().advance(Seconds(0.1));
  EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(XYZErrorTest, TheFirstOfTwoShowingsClosesIt) {
  auto error = std::make_shared<XYZError>("温馨提示");
  error->erroShow();
  RunLoop::main().advance(Seconds(1.5));
  error->message = "再次";
  // A second showing 1.5 s in neither adds another alert nor restarts the timer. The alert closes
  // 2 s after the first showing and stays closed.
  error->erroShow();
  EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
  RunLoop::main().advance(Seconds(0.5));
  EXPECT_FALSE(error->isVisible()) << "2 s after the first showing";
  RunLoop::main().advance(Seconds(2));
  EXPECT_FALSE(error->isVisible());
}

class BrekkoModelTest : public testing::Test {
 protected:
  void TearDown() override { platform::NetworkReachability::setInterfaceSource({}); }
  static bool connectedWith(std::optional<std::vector<platform::NetworkReachability::Interface>> interfaces) {
    // The lambda captures the interfaces by value. A nullopt list stands for interfaces that
    // cannot be read, and gives false.
    platform::NetworkReachability::setInterfaceSource([interfaces] { return interfaces; });
    return BrekkoModel().connectedToNetWork();
  }
};

TEST_F(BrekkoModelTest, ConnectedOnlyThroughALinkedInterfaceOtherThanLoopback) {
  const platform::NetworkReachability::Interface loopback{"lo", true, true, true, true};
  // Only the non-loopback entry with the flags set this way counts. Loopback never counts, even
  // with all four flags true.
  EXPECT_TRUE(connectedWith({{loopback, {"eth0", true, true, false, true}}}));
  EXPECT_FALSE(connectedWith({{loopback}})) << "loopback alone";
  EXPECT_FALSE(connectedWith({{{"lo", false, false, true, true}, {"eth0", false, false, false, true}}}))
      << "every interface down";
  EXPECT_FALSE(connectedWith({{{"wlan0", true, false, false, true}}})) << "a connection must be made first";
  EXPECT_FALSE(connectedWith(std::nullopt)) << "interfaces unreadable";
}

}  // namespace
}  // namespace movira
