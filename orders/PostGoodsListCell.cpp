/*
 * A table row for one order, built in code by loadFromNib, which also connects the action button
 * and the long-press and tap recognisers to the cell's handlers. fill copies an order's fields
 * into the labels and into the state strings, and then applyStateRules sets the button title,
 * whether it reacts, the hint and the "处理中" label from those strings. The button title also tells
 * the list screen what a press means. Each handler passes the row to a weakly held delegate and
 * does nothing once that delegate is gone.
 */
#include "orders/PostGoodsListCell.h"

#include "platform/foundation/Text.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/GestureRecognizer.h"

namespace movira {

namespace {

using platform::Rect;

// Compared against stateString. A state that matches neither this nor kAccepted falls to the last
// case of dressFor.
constexpr const char* kTaken = "2";
constexpr const char* kAccepted = "1";
constexpr const char* kCash = "现金";

// What the state rules make of a row.
struct Dress {
  const char* title;
  bool reacts;
  // Shown with this text, or hidden when none.
  const char* hint;
};

bool isOne(const Text& mark) { return platform::integerValue(mark) == 1; }

// For a kTaken order: without cusString 1 it asks for a scan. Paid, or paid by kCash, it asks for
// a rating until pijiaState is 1, and is then finished and inert. Otherwise it asks for payment.
// Example: state "2", cusString 1, paystate 0, payway "现金", pijiaState 0 gives "请您评价", reacting,
// with no hint.
Dress dressFor(const PostGoodsListCell& row) {
  if (row.stateString == kTaken) {
    if (!isOne(row.cusString)) return {"请扫单号", true, nullptr};
    const bool rated = isOne(row.pijiaState);
    if (isOne(row.paystate))
      return rated ? Dress{"订单已完成", false, "长按可以删除"} : Dress{"请您评价", true, nullptr};
    if (row.payway == kCash)
      return rated ? Dress{"订单已完成", false, "长按可删除订单"} : Dress{"请您评价", true, nullptr};
    return {"请您支付", true, nullptr};
  }
  if (row.stateString == kAccepted) return {"是否撤单", true, "请点击拨打电话"};
  return {"是否撤单", true, "请长按完成发货"};
}

// 13-point text unless another size is given.
std::shared_ptr<platform::Label> rowLabel(const char* identifier, const Rect& frame, double fontSize = 13) {
  auto label = std::make_shared<platform::Label>(frame);
  label->identifier = identifier;
  label->font = platform::Font::systemFont(fontSize);
  return label;
}

}  // namespace

// Private, so cells come only from loadFromNib, which puts each one in a shared_ptr before
// awakeFromNib calls shared_from_this.
PostGoodsListCell::PostGoodsListCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {}

std::shared_ptr<PostGoodsListCell> PostGoodsListCell::loadFromNib() {
  // Plain new, because make_shared cannot reach the private constructor.
  std::shared_ptr<PostGoodsListCell> cell(new PostGoodsListCell());
  // Fixed 320 width, with the height the list's row-height callback returns.
  cell->frame = {0, 0, 320, kHeight};
  cell->selectionStyle = platform::TableViewCellSelectionStyle::None;
  cell->empnameLabel = rowLabel("empnameLabel", {10, 6, 90, 20}, 15);
  cell->empComLabel = rowLabel("empComLabel", {100, 6, 100, 20});
  cell->telLabel = rowLabel("telLabel", {200, 6, 110, 20});
  cell->gettimeLabel = rowLabel("gettimeLabel", {10, 30, 150, 18}, 11);
  cell->timeLabel = rowLabel("timeLabel", {160, 30, 150, 18}, 11);
  cell->idLabel = rowLabel("idLabel", {10, 52, 150, 18});
  cell->CourierNumber = rowLabel("CourierNumber", {160, 52, 150, 18});
  cell->pricesyso = rowLabel("pricesyso", {10, 74, 70, 18});
  cell->payWay = rowLabel("payWay", {80, 74, 70, 18});
  cell->paypric = rowLabel("paypric", {160, 74, 150, 18});
  cell->tishiLable = rowLabel("tishiLable", {10, 100, 150, 20}, 12);
  cell->chulilabel = rowLabel("chulilabel", {10, 126, 80, 20}, 12);
  cell->ActionButton = platform::Button::buttonWithType(platform::ButtonType::System);
  cell->ActionButton->frame = {190, 110, 110, 36};
  cell->ActionButton->identifier = "ActionButton";
  for (const auto& label :
       {cell->empnameLabel, cell->empComLabel, cell->telLabel, cell->gettimeLabel, cell->timeLabel, cell->idLabel,
        cell->CourierNumber, cell->pricesyso, cell->payWay, cell->paypric, cell->tishiLable, cell->chulilabel}) {
    cell->contentView->addSubview(label);
  }
  cell->contentView->addSubview(cell->ActionButton);
  cell->ActionButton->addTargetActionForControlEvents(platform::whileAlive(cell, &PostGoodsListCell::buttonClick),
                                                      platform::ControlEventTouchUpInside);
  // Must come after the cell is owned by the shared_ptr, since the recognisers bind to
  // shared_from_this.
  cell->awakeFromNib();
  return cell;
}

void PostGoodsListCell::awakeFromNib() {
  auto self = std::static_pointer_cast<PostGoodsListCell>(shared_from_this());
  addGestureRecognizer(std::make_shared<platform::LongPressGestureRecognizer>(
      platform::whileAlive(self, &PostGoodsListCell::longPressAction)));
  addGestureRecognizer(
      std::make_shared<platform::TapGestureRecognizer>(platform::whileAlive(self, &PostGoodsListCell::tapAction)));
}

// tag carries the order's index in the list's data, not the table row, so the list can find the
// order again.
void PostGoodsListCell::fill(const PostGoodsList& order, int listIndex) {
  tag = listIndex;
  gettimeLabel->text = order.time;
  empnameLabel->text = order.empName;
  empComLabel->text = order.empCom;
  telLabel->text = order.empTel;
  timeLabel->text = order.gettime;
  idLabel->text = order._id;
  pricesyso->text = order.pricesyso;
  payWay->text = order.payway;
  CourierNumber->text = order.cusExpnum;
  ordString = order._id;
  stateString = order.state;
  cusString = order.cusUpload;
  paystate = order.paystate;
  payway = order.payway;
  pijiaState = order.jifenStaste;
  // Runs last, because the rules read the state strings set just above.
  applyStateRules();
}

void PostGoodsListCell::applyStateRules() {
  // Reset first because cells are reused: without this, a row with no hint would keep the previous
  // order's hint.
  ActionButton->userInteractionEnabled = true;
  tishiLable->hidden = true;
  const Dress dress = dressFor(*this);
  ActionButton->setTitleForState(dress.title, platform::ControlStateNormal);
  ActionButton->userInteractionEnabled = dress.reacts;
  if (dress.hint) {
    tishiLable->hidden = false;
    tishiLable->text = dress.hint;
  }
  // Shown with "处理中" whenever pijiaState is not 1, whatever the state.
  chulilabel->hidden = isOne(pijiaState);
  if (!chulilabel->hidden) chulilabel->text = "处理中";
}

void PostGoodsListCell::buttonClick() {
  // A press after the list screen is gone does nothing.
  if (auto delegate = buttonDelegate.lock()) delegate->uploadListClick(*this);
}

void PostGoodsListCell::longPressAction() {
  auto delegate = gestureDelegate.lock();
  if (!delegate) return;
  // Only a long press in its Began state reaches the delegate, so one hold asks once and not on
  // every later change of the recogniser.
  for (const auto& recognizer : gestureRecognizers()) {
    if (recognizer->kind() == "longPress" && recognizer->state == platform::GestureState::Began) {
      delegate->longPressGestureAction(*this);
    }
  }
}

void PostGoodsListCell::tapAction() {
  if (auto delegate = gestureDelegate.lock()) delegate->tapGestureAction(*this);
}

}  // namespace movira
