/*
 * Checks a text field driven by simulated input: each edit is first offered to the delegate as a
 * range and a replacement, and only accepted edits change the text and fire editing-changed. The
 * fixture puts the field in a root view and wires a delegate that takes digits only and records
 * every question and lifecycle event. Tear-down ends editing so no field stays first responder
 * into the next test. Further cases cover disabled or hidden fields, the return key, the clear
 * button and font shrinking.
 */
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Interaction.h"

namespace platform {
namespace {

// One recorded delegate question; the defaulted equality lets whole sequences be compared at once.
struct Asked {
  TextRange range;
  std::string replacement;
  bool operator==(const Asked&) const = default;
};

// Takes only digits, as a phone field does, and records every question.
class DigitsOnly : public TextFieldDelegate {
 public:
  bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, TextRange range,
                                                               const std::string& replacement) override {
    asked.push_back({range, replacement});
    // A replacement passes only when every character is a digit, so the empty replacement of a
    // deletion always passes.
    return replacement.find_first_not_of("0123456789") == std::string::npos;
  }
  void textFieldDidBeginEditing(TextField&) override { events.push_back("begin"); }
  void textFieldDidEndEditing(TextField&) override { events.push_back("end"); }
  bool textFieldShouldReturn(TextField& field) override {
    events.push_back("return");
    field.resignFirstResponder();
    return true;
  }
  bool textFieldShouldClear(TextField&) override { return allowClear; }

  std::vector<Asked> asked;
  std::vector<std::string> events;
  bool allowClear = true;
};

class TextFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    root->addSubview(field);
    field->delegate = delegate;
  }
  void TearDown() override { root->endEditing(true); }

  std::shared_ptr<View> root = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{2, 72, 300, 32});
  std::shared_ptr<DigitsOnly> delegate = std::make_shared<DigitsOnly>();
};

TEST_F(TextFieldTest, TypingOffersEachKeyAtTheEndAndKeepsOnlyTheAcceptedOnes) {
  ASSERT_TRUE(Interaction::typeText(*field, "1a3"));

  EXPECT_EQ(field->text, "13");
  // Each key is offered at the end of the text with an empty range: "1" at 0, then "a" at 1 is
  // refused, so "3" is again offered at 1 and the text becomes "13".
  EXPECT_EQ(delegate->asked, (std::vector<Asked>{{{0, 0}, "1"}, {{1, 0}, "a"}, {{1, 0}, "3"}}));
  EXPECT_TRUE(field->isFirstResponder());
  EXPECT_EQ(delegate->events, std::vector<std::string>{"begin"});
}

TEST_F(TextFieldTest, PastingAsksOnceForTheWholeText) {
  struct Case {
    std::string pasted;
    std::string result;
  };
  // The second paste contains spaces, so the delegate refuses it as a whole and the field stays
  // empty rather than keeping the digits.
  for (const Case& c : std::vector<Case>{{"13812345678", "13812345678"}, {"138 1234 5678", ""}}) {
    field->text.clear();
    delegate->asked.clear();
    ASSERT_TRUE(Interaction::paste(*field, c.pasted));
    EXPECT_EQ(field->text, c.result) << c.pasted;
    EXPECT_EQ(delegate->asked, (std::vector<Asked>{{{0, 0}, c.pasted}})) << c.pasted;
  }
}

TEST_F(TextFieldTest, RangesCountUtf16UnitsSoChineseAndEmojiLineUpWithTheDelegate) {
  // With no delegate every edit is taken, and the set-up typing is not recorded.
  field->delegate.reset();
  Interaction::typeText(*field, "地址😀");
  auto recorder = std::make_shared<DigitsOnly>();
  field->delegate = recorder;

  Interaction::paste(*field, "1");
  Interaction::deleteBackward(*field);  // the "1"
  Interaction::deleteBackward(*field);  // the emoji, two units

  // Each Chinese character is one UTF-16 unit and the emoji is a surrogate pair, so the text is 4
  // units: the paste lands at {4,0}, deleting the "1" asks {4,1}, and deleting the emoji asks
  // {2,2}.
  EXPECT_EQ(recorder->asked, (std::vector<Asked>{{{4, 0}, "1"}, {{4, 1}, ""}, {{2, 2}, ""}}));
  EXPECT_EQ(field->text, "地址");
}

TEST_F(TextFieldTest, DeletingOnAnEmptyFieldAsksNothing) {
  ASSERT_TRUE(Interaction::deleteBackward(*field));
  EXPECT_TRUE(delegate->asked.empty());
}

TEST_F(TextFieldTest, EditingChangedFollowsEveryAcceptedKeyOnly) {
  int changes = 0;
  field->addTargetActionForControlEvents([&](Control&) { ++changes; }, ControlEventEditingChanged);
  Interaction::typeText(*field, "1x2");
  // Of "1x2" the "x" is refused, so two of the three keys fire the event.
  EXPECT_EQ(changes, 2);
}

TEST_F(TextFieldTest, ADisabledOrHiddenFieldTakesNoTyping) {
  field->enabled = false;
  EXPECT_FALSE(Interaction::typeText(*field, "1"));
  field->enabled = true;
  field->hidden = true;
  EXPECT_FALSE(Interaction::typeText(*field, "1"));
  EXPECT_EQ(field->text, "");
  EXPECT_TRUE(delegate->events.empty());
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateWhichMayCloseTheKeyboard) {
  // Before a tap the field has no keyboard, so return is refused.
  EXPECT_FALSE(Interaction::pressReturn(*field));  // no keyboard, no return key
  Interaction::tap(*field);
  ASSERT_TRUE(Interaction::pressReturn(*field));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"begin", "return", "end"}));
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(TextFieldTest, TheClearButtonShowsByItsModeAndClearsWhenTheDelegateAgrees) {
  field->text = "138";
  field->clearButtonMode = ClearButtonMode::WhileEditing;
  // WhileEditing hides the button until the field is edited, and clearing without the button
  // fails.
  EXPECT_FALSE(field->showsClearButton());
  EXPECT_FALSE(Interaction::clearText(*field));

  Interaction::tap(*field);
  EXPECT_TRUE(field->showsClearButton());
  delegate->allowClear = false;
  // The clear gesture counts as handled even when the delegate refuses it; the text then stays.
  EXPECT_TRUE(Interaction::clearText(*field));
  EXPECT_EQ(field->text, "138");
  delegate->allowClear = true;
  EXPECT_TRUE(Interaction::clearText(*field));
  EXPECT_EQ(field->text, "");
  EXPECT_FALSE(field->showsClearButton());
}

TEST_F(TextFieldTest, AShrinkingFieldReportsTheFontThatFitsDownToItsMinimum) {
  field->font = Font::systemFont(20);
  field->adjustsFontSizeToFitWidth = true;
  field->minimumFontSize = 6;
  field->text = std::string(20, '1');  // 20 x 0.55 x 20 = 220 points: fits in 300
  EXPECT_DOUBLE_EQ(field->displayedFont().size, 20);
  field->text = std::string(50, '1');  // 550 points at 20: 300 / 550 of it
  EXPECT_NEAR(field->displayedFont().size, 20 * 300.0 / 550, 1e-9);
  field->text = std::string(400, '1');
  // 400 characters need 4400 points at size 20, which would scale to about 1.36, below the
  // minimum, so the size stops at 6.
  EXPECT_DOUBLE_EQ(field->displayedFont().size, 6);
}

}  // namespace
}  // namespace platform
