/*
 * Checks how one order row dresses itself from an order's marks and how it passes touches on. Each
 * case builds an order with orderWith, fills a fresh nib cell and compares what Seen::of reads off
 * the cell with the expected look. Another test fills the same cell twice to show the second fill
 * replaces all that the first one set. The events fixture puts the cell in a visible window and
 * lays it out before any touch, and show sets both delegate slots after each fill.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "orders/PostGoodsListCell.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Window.h"

namespace movira {
namespace {

using platform::Interaction;

// The five order fields the state rules read, in the order the case tables list them; each is
// Text, so a case can leave any of them absent with std::nullopt.
struct Marks {
  Text state, upload, paid, payway, rated;
};

// The id and employee number stay fixed, so cases differ only in the five marks; the last mark
// goes to jifenStaste.
PostGoodsList orderWith(const Marks& marks) {
  PostGoodsList order;
  order._id = "1001";
  order.empTel = "13900000001";
  order.state = marks.state;
  order.cusUpload = marks.upload;
  order.paystate = marks.paid;
  order.payway = marks.payway;
  order.jifenStaste = marks.rated;
  return order;
}

// What a person sees of a row's state: the button, whether it reacts, the hint, "处理中".
struct Seen {
  std::string title;
  bool reacts;
  // Empty whenever the hint label is hidden, so text left on a hidden label does not count.
  std::optional<std::string> hint;
  // True only when the label is shown and reads exactly "处理中"; a shown label with any other text
  // counts as false.
  bool processing;

  // Reads straight from the cell's outlets; a button with no current title reads as the empty
  // string.
  static Seen of(const PostGoodsListCell& cell) {
    return {cell.ActionButton->currentTitle().value_or(""), cell.ActionButton->userInteractionEnabled,
            cell.tishiLable->hidden ? std::nullopt : cell.tishiLable->text,
            !cell.chulilabel->hidden && cell.chulilabel->text == "处理中"};
  }
  // Defaulted, so EXPECT_EQ compares all four parts field by field.
  bool operator==(const Seen&) const = default;
};

// Lets gtest print a mismatch on one line, for example "请扫单号 reacts hint hidden 处理中".
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << seen.title << (seen.reacts ? " reacts" : " inert") << " hint " << seen.hint.value_or("hidden")
             << (seen.processing ? " 处理中" : "");
}

TEST(PostGoodsListCellTest, TheStateRulesDressTheRow) {
  const std::optional<std::string> none;
  // Only a state of exactly "2" counts as taken, so " 2", "02" and a missing state all show as
  // pending. An upload of "01" or "1.5" counts as done, and "0" or none does not. A paid mark of
  // "a" counts as unpaid, and a missing payway is treated like "网上". In every case "处理中" shows
  // exactly when the rated mark is not "1".
  const struct {
    Marks marks;
    Seen seen;
  } cases[] = {
      // Taken, no waybill yet: whatever else is marked.
      {{"2", "0", "1", "现金", "1"}, {"请扫单号", true, none, false}},
      {{"2", std::nullopt, "0", "网上", "0"}, {"请扫单号", true, none, true}},
      // Paid: rate, then done.
      {{"2", "1", "1", "网上", "0"}, {"请您评价", true, none, true}},
      {{"2", "01", "1", "网上", "1"}, {"订单已完成", false, "长按可以删除", false}},
      // Cash skips the payment.
      {{"2", "1", "0", "现金", "0"}, {"请您评价", true, none, true}},
      {{"2", "1.5", "0", "现金", "1"}, {"订单已完成", false, "长按可删除订单", false}},
      // Online and unpaid: pay, whatever the rating.
      {{"2", "1", "0", "网上", "1"}, {"请您支付", true, none, false}},
      {{"2", "1", "a", std::nullopt, "0"}, {"请您支付", true, none, true}},
      // Pending.
      {{"1", "1", "1", "现金", "1"}, {"是否撤单", true, "请点击拨打电话", false}},
      {{"0", "0", "0", "网上", "0"}, {"是否撤单", true, "请长按完成发货", true}},
      {{"02", "1", "1", "网上", "0"}, {"是否撤单", true, "请长按完成发货", true}},
      {{" 2", "1", "1", "网上", "0"}, {"是否撤单", true, "请长按完成发货", true}},
      {{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       {"是否撤单", true, "请长按完成发货", true}},
  };
  // Each case loads a fresh cell, so no case takes on the look left by the one before.
  for (const auto& c : cases) {
    auto cell = PostGoodsListCell::loadFromNib();
    cell->fill(orderWith(c.marks), 4);
    // The streamed marks name the failing case in gtest's output, with "(none)" for an absent
    // mark.
    EXPECT_EQ(Seen::of(*cell), c.seen) << c.marks.state.value_or("(none)") << " " << c.marks.upload.value_or("(none)")
                                       << " " << c.marks.paid.value_or("(none)") << " "
                                       << c.marks.payway.value_or("(none)") << " " << c.marks.rated.value_or("(none)");
    // fill stores its second argument in the cell's tag.
    EXPECT_EQ(cell->tag, 4);
  }
}

// The first order is finished and carries the courier number "SF1". The second is pending with
// rated "0", so after it the row must show the pending look with "处理中". CourierNumber must be
// empty again, and ordString and tag must come from the second fill.
TEST(PostGoodsListCellTest, AReusedRowKeepsNothingOfItsLastOrder) {
  auto cell = PostGoodsListCell::loadFromNib();
  auto done = orderWith({"2", "1", "1", "网上", "1"});
  done.cusExpnum = "SF1";
  cell->fill(done, 0);
  auto pending = orderWith({"1", "0", "0", "网上", "0"});
  pending._id = "1002";
  cell->fill(pending, 1);
  EXPECT_EQ(Seen::of(*cell), (Seen{"是否撤单", true, "请点击拨打电话", true}));
  EXPECT_EQ(cell->CourierNumber->text, std::nullopt);
  EXPECT_EQ(cell->ordString, "1002");
  EXPECT_EQ(cell->tag, 1);
}

// Records each delegate call by name, so a test can check both the order of touches and how many
// there were.
class RowEvents : public ButtonClickDelegate, public GestureDelegate {
 public:
  void uploadListClick(PostGoodsListCell&) override { heard.push_back("button"); }
  void longPressGestureAction(PostGoodsListCell&) override { heard.push_back("long press"); }
  void tapGestureAction(PostGoodsListCell&) override { heard.push_back("tap"); }
  std::vector<std::string> heard;
};

class PostGoodsListCellEventsTest : public testing::Test {
 protected:
  // The key window and a laid-out 320-wide row give Interaction real frames to hit.
  void SetUp() override {
    window->makeKeyAndVisible();
    cell->frame = {0, 100, 320, PostGoodsListCell::kHeight};
    window->addSubview(cell);
    cell->layoutSubviews();
  }
  // One recorder fills both delegate slots, and they are set again after every fill.
  void show(const Marks& marks) {
    cell->fill(orderWith(marks), 0);
    cell->buttonDelegate = events;
    cell->gestureDelegate = events;
  }
  // A one-second press on the name label, then the run loop moves on a second so the long press
  // can be reported before the next touch.
  void hold() {
    ASSERT_TRUE(Interaction::longPress(*cell->empnameLabel, 1.0));
    platform::RunLoop::main().advance(platform::Seconds(1));
  }

  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
  std::shared_ptr<PostGoodsListCell> cell = PostGoodsListCell::loadFromNib();
  std::shared_ptr<RowEvents> events = std::make_shared<RowEvents>();
};

// The first order is pending, so its button reacts. The second is rated and done, so its button is
// inert.
TEST_F(PostGoodsListCellEventsTest, ReportsEachTouchOnceToItsDelegates) {
  show({"1", "0", "0", "网上", "0"});
  ASSERT_TRUE(Interaction::tap(*cell->ActionButton));
  hold();
  ASSERT_TRUE(Interaction::tap(*cell->idLabel));
  // Each touch is heard once and in order, so the button tap is not also counted as a row tap.
  EXPECT_EQ(events->heard, (std::vector<std::string>{"button", "long press", "tap"}));

  // A button that does not react lets the touch through to the row.
  events->heard.clear();
  show({"2", "1", "1", "网上", "1"});
  ASSERT_TRUE(Interaction::tap(*cell->ActionButton));
  // The inert button passes the tap to the row, which reports it through tapGestureAction.
  EXPECT_EQ(events->heard, (std::vector<std::string>{"tap"}));
}

}  // namespace
}  // namespace movira
