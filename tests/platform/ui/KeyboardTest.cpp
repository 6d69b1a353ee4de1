/*
 * Tests the keyboard that appears when a text input becomes first responder. The fixture observes
 * notifications and keeps those whose name starts with "UIKeyboard", with the begin and end frames
 * from their userInfo. It places two text fields under a root view. Tests check the will/did
 * order, frames derived from the screen size and any accessory view, and how focus moves, resigns
 * or is refused. TearDown ends editing and restores the default screen size, because
 * Screen::main() is shared between tests.
 */
#include "platform/ui/Keyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

namespace platform {
namespace {

struct Posted {
  std::string name;
  Rect begin;
  Rect end;
};

// userInfo frames are JSON objects with x, y, width and height fields.
Rect rectOf(const Json& r) { return {r["x"], r["y"], r["width"], r["height"]}; }

// Collects the keyboard notifications with their end frames.
class KeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    Screen::main().setSize(Screen::kDefaultSize);
    // Registered under an empty name; the handler does its own filtering by prefix.
    NotificationCenter::defaultCenter().addObserver("", [this](const Notification& n) {
      // rfind starting at position 0 only matches at the very start, so this is a prefix test.
      if (n.name.rfind("UIKeyboard", 0) != 0) return;
      posted.push_back({n.name, rectOf(n.userInfo["UIKeyboardFrameBeginUserInfoKey"]),
                        rectOf(n.userInfo["UIKeyboardFrameEndUserInfoKey"])});
    });
    root->addSubview(phone);
    root->addSubview(address);
  }
  void TearDown() override {
    root->endEditing(true);
    Screen::main().setSize(Screen::kDefaultSize);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& p : posted) result.push_back(p.name);
    return result;
  }

  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<TextField> phone = std::make_shared<TextField>(Rect{2, 72, 300, 32});
  std::shared_ptr<TextField> address = std::make_shared<TextField>(Rect{2, 115, 300, 32});
  std::vector<Posted> posted;
};

TEST_F(KeyboardTest, BecomingFirstResponderShowsTheKeyboardAtTheBottomOfTheScreen) {
  ASSERT_TRUE(phone->becomeFirstResponder());

  EXPECT_EQ(names(), (std::vector<std::string>{"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"}));
  EXPECT_EQ(posted.front().begin, (Rect{0, 568, 320, 216}));
  // On the default 320 × 568 screen, keys 216 high start at y 568 and end at 568 − 216 = 352.
  EXPECT_EQ(posted.front().end, (Rect{0, 352, 320, 216}));
  EXPECT_TRUE(Keyboard::isVisible());
  EXPECT_EQ(Keyboard::firstResponder(), phone);
  EXPECT_TRUE(phone->isEditing());
}

TEST_F(KeyboardTest, ResigningHidesTheKeyboardBelowTheScreen) {
  phone->becomeFirstResponder();
  posted.clear();

  ASSERT_TRUE(phone->resignFirstResponder());

  EXPECT_EQ(names(), (std::vector<std::string>{"UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification"}));
  EXPECT_EQ(posted.front().begin, (Rect{0, 352, 320, 216}));
  EXPECT_EQ(posted.front().end, (Rect{0, 568, 320, 216}));
  EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(KeyboardTest, MovingBetweenFieldsKeepsTheKeyboardUp) {
  phone->becomeFirstResponder();
  posted.clear();

  address->becomeFirstResponder();

  // Moving focus posts only the show pair, with no hide in between.
  EXPECT_EQ(names(), (std::vector<std::string>{"UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification"}));
  EXPECT_FALSE(phone->isFirstResponder());
  EXPECT_TRUE(address->isFirstResponder());
  EXPECT_EQ(posted.front().begin, (Rect{0, 352, 320, 216})) << "the keys start where they stand";
  EXPECT_EQ(posted.front().end, (Rect{0, 352, 320, 216}));
}

TEST_F(KeyboardTest, TheEndFrameFollowsTheScreenSize) {
  Screen::main().setSize({320, 480});
  phone->becomeFirstResponder();
  // 480 − 216 = 264.
  EXPECT_EQ(posted.front().end, (Rect{0, 264, 320, 216}));
}

TEST_F(KeyboardTest, AnAccessoryViewSitsOnTopOfTheKeysAndCountsInTheFrame) {
  auto comment = std::make_shared<TextView>(Rect{7, 300, 306, 100});
  auto bar = std::make_shared<Toolbar>(Rect{0, 0, 320, 30});
  comment->inputAccessoryView = bar;
  root->addSubview(comment);

  comment->becomeFirstResponder();

  // The 30-high toolbar adds to the 216 keys for 246, so y = 568 − 246 = 322, and the bar sits at
  // the top of that frame.
  EXPECT_EQ(posted.front().end, (Rect{0, 322, 320, 246}));
  EXPECT_EQ(Keyboard::accessoryView(), bar);
  EXPECT_EQ(bar->frame, (Rect{0, 322, 320, 30}));

  // Back to a field without one: the frame shrinks from the taller one, then goes whole.
  posted.clear();
  phone->becomeFirstResponder();
  EXPECT_EQ(posted.front().begin, (Rect{0, 322, 320, 246}));
  EXPECT_EQ(posted.front().end, (Rect{0, 352, 320, 216}));
  posted.clear();
  phone->resignFirstResponder();
  EXPECT_EQ(posted.front().begin, (Rect{0, 352, 320, 216}));
  EXPECT_EQ(posted.front().end, (Rect{0, 568, 320, 216}));
}

TEST_F(KeyboardTest, EndEditingResignsAResponderInsideOnlyAndRemovalGivesUpTheKeyboard) {
  auto elsewhere = std::make_shared<View>();
  phone->becomeFirstResponder();

  // A view with no responder inside still returns true, and the phone field keeps focus.
  EXPECT_TRUE(elsewhere->endEditing(true));
  EXPECT_TRUE(phone->isFirstResponder());

  EXPECT_TRUE(root->endEditing(true));
  EXPECT_FALSE(Keyboard::isVisible());

  address->becomeFirstResponder();
  posted.clear();
  // Removing the focused field from the tree gives up the keyboard and posts a hide.
  address->removeFromSuperview();
  EXPECT_FALSE(Keyboard::isVisible());
  EXPECT_EQ(names().front(), "UIKeyboardWillHideNotification");
}

// Refuses to end editing, as a delegate may while the input is not acceptable.
class StubbornDelegate : public TextFieldDelegate {
 public:
  bool textFieldShouldEndEditing(TextField&) override { return false; }
};

TEST_F(KeyboardTest, ADelegateCanKeepTheKeyboardUnlessEditingIsForcedToEnd) {
  auto delegate = std::make_shared<StubbornDelegate>();
  phone->delegate = delegate;
  phone->becomeFirstResponder();

  // The delegate refuses to end editing, so the phone field keeps focus and the address field
  // cannot take it.
  EXPECT_FALSE(address->becomeFirstResponder());
  EXPECT_FALSE(phone->resignFirstResponder());
  EXPECT_FALSE(root->endEditing(false));
  EXPECT_TRUE(phone->isFirstResponder());

  // Forcing the end overrides the delegate and hides the keyboard.
  EXPECT_TRUE(root->endEditing(true));
  EXPECT_FALSE(Keyboard::isVisible());
}

TEST_F(KeyboardTest, ADisabledFieldOrAPlainViewCannotTakeTheKeyboard) {
  phone->enabled = false;
  EXPECT_FALSE(phone->becomeFirstResponder());
  // A plain View cannot become first responder, and no keyboard notification is posted.
  EXPECT_FALSE(root->becomeFirstResponder());
  EXPECT_TRUE(posted.empty());
}

}  // namespace
}  // namespace platform
