#pragma once

#include <memory>
#include <string>

#include "backend/PostGoodsList.h"
#include "backend/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace movira {

class PostGoodsListCell;

// Hears a press of a row's action button.
class ButtonClickDelegate {
 public:
  virtual ~ButtonClickDelegate() = default;
  virtual void uploadListClick(PostGoodsListCell& cell) = 0;
};

// Hears a long press (once, when it begins) and a tap on a row.
class GestureDelegate {
 public:
  virtual ~GestureDelegate() = default;
  virtual void longPressGestureAction(PostGoodsListCell& cell) = 0;
  virtual void tapGestureAction(PostGoodsListCell& cell) = 0;
};

// One order of the order list: the courier, the times, the order and waybill numbers, the
// price kind and pay way, and one action button whose title says what to do next with the
// order. The row's tag is the order's index in the list.
class PostGoodsListCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "postgoodscell";
  static constexpr double kHeight = 158;

  // The row as its nib lays it out, with its long-press and tap recognisers.
  static std::shared_ptr<PostGoodsListCell> loadFromNib();

  std::shared_ptr<platform::Label> gettimeLabel, timeLabel, empnameLabel, empComLabel, telLabel, idLabel, CourierNumber,
      pricesyso, payWay, paypric, tishiLable, chulilabel;
  std::shared_ptr<platform::Button> ActionButton;

  Text ordString, stateString, cusString, paystate, payway, pijiaState;

  std::weak_ptr<ButtonClickDelegate> buttonDelegate;
  std::weak_ptr<GestureDelegate> gestureDelegate;

  // Shows the order at the list index and dresses the button, hint and "处理中" by its state.
  void fill(const PostGoodsList& order, int listIndex);

  void buttonClick();
  void longPressAction();
  void tapAction();

 private:
  PostGoodsListCell();
  void awakeFromNib();
  void applyStateRules();
};

}  // namespace movira
