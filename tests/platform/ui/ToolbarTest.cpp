/*
 * Checks that a toolbar turns its bar items into button subviews laid out along its width, with
 * fixed and flexible spaces only shifting them. Tapping a button runs its item's action, and
 * setting an empty list removes the buttons.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

TEST(ToolbarTest, LaysOutItsItemsAndTheirButtonsRunTheirActions) {
  auto window = std::make_shared<Window>();
  window->makeKeyAndVisible();
  auto bar = std::make_shared<Toolbar>(Rect{0, 100, 320, 30});
  window->addSubview(bar);
  int done = 0;
  auto fixed = BarButtonItem::withSystemItem(BarButtonSystemItem::FixedSpace);
  fixed->width = 20;
  bar->setItems({fixed, BarButtonItem::withTitle("取消", BarButtonItemStyle::Plain, {}),
                 BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace),
                 BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace),
                 BarButtonItem::withTitle("完成", BarButtonItemStyle::Done, [&](BarButtonItem&) { ++done; })});

  ASSERT_EQ(bar->subviews().size(), 2u) << "spaces take room and are no views";
  const auto cancel = std::dynamic_pointer_cast<Button>(bar->subviews().front());
  const auto finish = std::dynamic_pointer_cast<Button>(bar->subviews().back());
  ASSERT_TRUE(cancel && finish);
  // The 20-point fixed space after an 8-point inset puts the cancel button at 28; the finish
  // button ends 8 points short of the 320-wide bar.
  EXPECT_EQ(cancel->frame.x, 28);
  EXPECT_EQ(finish->currentTitle(), "完成");
  EXPECT_EQ(finish->frame.x + finish->frame.width, 312) << "the flexible spaces push it to the right edge";
  EXPECT_EQ(finish->frame.y, 0);

  ASSERT_TRUE(Interaction::tap(*finish));
  EXPECT_EQ(done, 1);
  bar->setItems({});
  EXPECT_TRUE(bar->subviews().empty());
}

}  // namespace
}  // namespace platform
