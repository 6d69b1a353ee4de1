#include <gtest/gtest.h>

#include <string>

#include "PaymentFixture.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"

namespace movira::orderstest {
namespace {

using platform::ProgressOverlay;

class CalculerViewTest : public PaymentTest {
 protected:
  void SetUp() override {
    PaymentTest::SetUp();
    screen = open<CalculerView>(kCalculerScene);
  }

  // The overlay's error and how long it stays, in eighths of a second (exact on the clock).
  struct Shown {
    std::string error;
    int eighths = 0;
  };
  static Shown overlay() {
    if (ProgressOverlay::state() != ProgressOverlay::State::Error) return {};
    Shown shown{ProgressOverlay::status()};
    while (ProgressOverlay::isVisible() && shown.eighths < 100) {
      platform::RunLoop::main().advance(platform::Seconds(0.125));
      ++shown.eighths;
    }
    return shown;
  }

  std::shared_ptr<CalculerView> screen;
};

struct FeeCase {
  const char* weight;
  const char* extra;
  const char* region;
  Text results1;
  std::string error = "";
  int eighths = 0;
};

TEST_F(CalculerViewTest, FeeByZoneWeightAndExtraAmount) {
  const FeeCase cases[] = {
      {"1", "0", "同城", "10.00"},
      {"0.5", "0", "同城", "10.00"},
      {"0", "0", "同城", "10.00"},
      {"2", "0", "同城", "13.00"},
      {"1.5", "0", "浙江", "17.50"},
      {"3", "1", "黑龙江", "32.00"},
      {"2.5", "2", "新疆", "44.50"},
      {"50", "0", "海南", "755.00"},
      {"1.2.3", "0", "同城", "10.60"},
      {".", "0", "河南", "15.00"},
      {"50.01", "0", "海南", "物品大于50kg!", "您输入的物品大于50kg", 12},
      {"60", "0", "火星", "物品大于50kg!", "您输入的物品大于50kg", 12},
      {"1", "0", "火星", "结果不存在"},
      {"1", "", "同城", std::nullopt, "输入信息不完整", 16},
      {"", "0", "同城", std::nullopt, "输入信息不完整", 16},
      {"1", "0", "", std::nullopt, "输入信息不完整", 16},
  };
  for (const auto& c : cases) {
    type(*screen->wideText, c.weight);
    type(*screen->priceText, c.extra);
    screen->cityLabel->text = c.region;
    tap(*screen->view()->findByIdentifier("doButton1"));
    const std::string name = std::string(c.weight) + " kg, " + c.extra + " extra, " + c.region;
    EXPECT_EQ(screen->results1->text, c.results1) << name;
    const Shown shown = overlay();
    EXPECT_EQ(shown.error, c.error) << name;
    EXPECT_EQ(shown.eighths, c.eighths) << name;
    EXPECT_EQ(screen->wideText->text, c.weight) << "the fields keep what was typed";
  }
}

struct VolumeCase {
  const char* l;
  const char* w;
  const char* h;
  std::string results2;
  std::string error = "";
  int eighths = 0;
};

TEST_F(CalculerViewTest, VolumetricWeightWithinTheSizeLimits) {
  const VolumeCase cases[] = {
      {"30", "20", "10", "1.000000"},
      {"160", "10", "10", "2.666667"},
      {"90", "90", "90", "121.500000"},
      {"161", "1", "1", "单边长度大于160cm", "单边长度大于160cm", 12},
      {"1", "1", "160.5", "单边长度大于160cm", "单边长度大于160cm", 12},
      {"100", "81", "1", "两边之和大于180cm", "两边之和大于180cm", 12},
      {"1", "100", "81", "两边之和大于180cm", "两边之和大于180cm", 12},
      {"", "1", "1", "两边之和大于180cm", "输入信息不完整", 16},
  };
  for (const auto& c : cases) {
    type(*screen->longText, c.l);
    type(*screen->weightText, c.w);
    type(*screen->heightText, c.h);
    tap(*screen->view()->findByIdentifier("doButton2"));
    const std::string name = std::string(c.l) + " x " + c.w + " x " + c.h;
    EXPECT_EQ(screen->results2->text, c.results2) << name << " (an empty side leaves the last result)";
    const Shown shown = overlay();
    EXPECT_EQ(shown.error, c.error) << name;
    EXPECT_EQ(shown.eighths, c.eighths) << name;
  }
}

// A number too long for a double, typed into any field: refused by the field's limit, or as
// incomplete input where no limit applies; never read as 0.
TEST_F(CalculerViewTest, NumbersTooLargeForADoubleAreRefused) {
  const std::string huge(400, '9');
  const struct {
    const char* name;
    std::string weight, extra, l, w, h;
    const char* button;
    const char* result;
    Text shows;
    std::string error;
    int eighths;
  } cases[] = {
      {"weight", huge, "0", "", "", "", "doButton1", "results1", "物品大于50kg!", "您输入的物品大于50kg", 12},
      {"extra amount", "1", huge, "", "", "", "doButton1", "results1", std::nullopt, "输入信息不完整", 16},
      {"extra amount with a point", "1", huge + ".5", "", "", "", "doButton1", "results1", std::nullopt,
       "输入信息不完整", 16},
      {"length", "", "", huge, "1", "1", "doButton2", "results2", "单边长度大于160cm", "单边长度大于160cm", 12},
      {"width", "", "", "1", huge, "1", "doButton2", "results2", "单边长度大于160cm", "单边长度大于160cm", 12},
      {"height", "", "", "1", "1", huge, "doButton2", "results2", "单边长度大于160cm", "单边长度大于160cm", 12},
  };
  for (const auto& c : cases) {
    type(*screen->wideText, c.weight);
    type(*screen->priceText, c.extra);
    type(*screen->longText, c.l);
    type(*screen->weightText, c.w);
    type(*screen->heightText, c.h);
    screen->results2->text = "";
    tap(*screen->view()->findByIdentifier(c.button));
    const auto label = std::dynamic_pointer_cast<platform::Label>(screen->view()->findByIdentifier(c.result));
    ASSERT_NE(label, nullptr) << c.result;
    EXPECT_EQ(label->text, c.shows) << c.name;
    const Shown shown = overlay();
    EXPECT_EQ(shown.error, c.error) << c.name;
    EXPECT_EQ(shown.eighths, c.eighths) << c.name;
  }
}

TEST_F(CalculerViewTest, FilteredFieldsTakeOnlyDigitsAndPoints) {
  for (const auto& field : {screen->wideText, screen->priceText, screen->longText, screen->weightText,
                            screen->heightText}) {
    type(*field, "1a.2.3");
    EXPECT_EQ(field->text, "1.2.3") << field->identifier << ": the letter is refused, the points are not";
    platform::Interaction::paste(*field, "12a");
    EXPECT_EQ(field->text, "1.2.3") << field->identifier << ": a paste with a letter is refused whole";
    EXPECT_TRUE(platform::Interaction::deleteBackward(*field));
    EXPECT_EQ(field->text, "1.2.");
  }
}

TEST_F(CalculerViewTest, TheRegionListOpensWithoutKeyboardAndAChoiceClosesIt) {
  EXPECT_EQ(screen->cityLabel->text, "同城");
  EXPECT_TRUE(screen->cityLabel->isDescendantOf(*screen->changButton));
  EXPECT_TRUE(screen->dataview->hidden);

  platform::Interaction::tap(*screen->priceText);
  ASSERT_TRUE(screen->priceText->isFirstResponder());
  tap(*screen->changButton);
  tap(*screen->changButton);
  EXPECT_FALSE(screen->dataview->hidden) << "opening twice leaves it open";
  EXPECT_EQ(platform::Keyboard::firstResponder(), nullptr);

  screen->view()->layoutIfNeeded();
  ASSERT_EQ(screen->tableView1->numberOfRowsInSection(0), 32);
  screen->tableView1->scrollToRowAtIndexPath(platform::IndexPath::forRowInSection(29, 0));
  const auto cell = screen->tableView1->cellForRowAtIndexPath(platform::IndexPath::forRowInSection(29, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->textLabel->text, "北京");
  EXPECT_EQ(cell->reuseIdentifier, "flag");
  EXPECT_EQ(cell->accessoryType, platform::TableViewCellAccessoryType::DisclosureIndicator);
  EXPECT_TRUE(platform::Interaction::selectRow(*screen->tableView1, platform::IndexPath::forRowInSection(29, 0)));
  EXPECT_EQ(screen->cityLabel->text, "北京");
  EXPECT_TRUE(screen->dataview->hidden);

  tap(*screen->view()->findByIdentifier("regionCaption"));
  EXPECT_FALSE(screen->dataview->hidden);
  tap(*screen->bgImageView);
  EXPECT_TRUE(screen->dataview->hidden) << "a tap on the background closes the list";

  platform::Interaction::tap(*screen->heightText);
  tap(*screen->textView);
  EXPECT_EQ(platform::Keyboard::firstResponder(), nullptr) << "a tap on the rules puts the keyboard away";
}

TEST_F(CalculerViewTest, EveryRegionLiesInExactlyOneZone) {
  int counted = 0;
  for (const auto& zone : screen->allCity) counted += static_cast<int>(zone.size());
  EXPECT_EQ(counted, 32);
  EXPECT_EQ(screen->searchCity1("同城"), 0);
  EXPECT_EQ(screen->searchCity1("河南"), 1);
  EXPECT_EQ(screen->searchCity1("吉林"), 2);
  EXPECT_EQ(screen->searchCity1("内蒙古"), 3);
  EXPECT_EQ(screen->searchCity1(std::nullopt), CalculerView::kNoZone);
  for (const auto& region : screen->arr) EXPECT_NE(screen->searchCity1(region), CalculerView::kNoZone) << region;
}

TEST_F(CalculerViewTest, ShowsItsTitleAndRules) {
  const auto title = std::dynamic_pointer_cast<platform::Label>(screen->navigationItem().titleView());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "计价器");
  EXPECT_FALSE(navigation().isNavigationBarHidden());
  EXPECT_TRUE(screen->textView->text.starts_with("说明:\n        1、快递首重标准均为1公斤"));
  EXPECT_TRUE(screen->textView->text.ends_with("三边之和不超过280厘米。"));
  EXPECT_EQ(screen->results1->text, "0.00元");
}

}  // namespace
}  // namespace movira::orderstest
