/*
 * Tests Button's per-state content: a state with no title, image or colour of its own shows the
 * normal one. The title label follows the current title, and each action runs only for the control
 * events it was registered with.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform {
namespace {

TEST(ButtonTest, AStateWithoutItsOwnValueShowsTheNormalOne) {
  auto radio = Button::buttonWithType(ButtonType::Custom);
  radio->setTitleForState("现金支付", ControlStateNormal);
  radio->setImageForState("radio_unchecked", ControlStateNormal);
  radio->setImageForState("radio_checked", ControlStateSelected);
  radio->setTitleColorForState(Color{0.3, 0.6, 1.0, 1.0}, ControlStateNormal);

  // Not yet selected, so the normal image shows.
  EXPECT_EQ(radio->currentImage(), "radio_unchecked");
  radio->selected = true;
  EXPECT_EQ(radio->currentImage(), "radio_checked");
  // Selected has no title or colour of its own, so the normal ones show; no background image was
  // set for any state, giving nullopt.
  EXPECT_EQ(radio->currentTitle(), "现金支付");
  EXPECT_EQ(radio->currentTitleColor(), (Color{0.3, 0.6, 1.0, 1.0}));
  EXPECT_EQ(radio->currentBackgroundImage(), std::nullopt);

  radio->setTitleForState("已选", ControlStateSelected);
  EXPECT_EQ(radio->currentTitle(), "已选");
  // Setting nullopt removes the selected title, so the normal one shows again.
  radio->setTitleForState(std::nullopt, ControlStateSelected);
  EXPECT_EQ(radio->currentTitle(), "现金支付");
}

TEST(ButtonTest, TheTitleLabelFollowsTheCurrentTitleAndKeepsItsFont) {
  Button button(Rect{0, 0, 15, 15});
  button.titleLabel()->font = Font::systemFont(13);
  button.setTitleForState("请扫单号", ControlStateNormal);
  button.enabled = false;
  // With enabled false the state is Disabled, so this title becomes the current one at once.
  button.setTitleForState("订单已完成", ControlStateDisabled);

  auto label = button.titleLabel();
  EXPECT_EQ(label->text, "订单已完成");
  EXPECT_EQ(label->font, Font::systemFont(13));
  // Only the disabled bit is set in the state.
  EXPECT_EQ(button.state(), static_cast<unsigned>(ControlStateDisabled));
}

TEST(ButtonTest, ActionsRunForTheirEventsOnly) {
  auto button = std::make_shared<Button>();
  int ups = 0;
  int changes = 0;
  button->addTargetActionForControlEvents([&](Control&) { ++ups; }, ControlEventTouchUpInside);
  button->addTargetActionForControlEvents([&](Control&) { ++changes; },
                                          ControlEventValueChanged | ControlEventTouchUpInside);
  button->sendActionsForControlEvents(ControlEventValueChanged);
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(changes, 1);
  button->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace platform
