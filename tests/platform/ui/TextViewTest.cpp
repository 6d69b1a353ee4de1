/*
 * Checks that typing into a text view goes through its delegate one key at a time, using a
 * delegate that caps the text at 70 units, always lets deletions through and counts each change it
 * is told of.
 */
#include "platform/ui/TextView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Interaction.h"

namespace platform {
namespace {

// Limits the comment as a rating screen does: 70 units, deletions always taken.
class SeventyLimit : public TextViewDelegate {
 public:
  bool textViewShouldChangeTextInRangeReplacementText(TextView& view, TextRange,
                                                      const std::string& replacement) override {
    // Checked before the edit: at 69 units one more key is taken, at 70 every further key is
    // refused, so of 75 keys 70 land.
    return replacement.empty() || view.textLength() < 70;
  }
  void textViewDidChange(TextView&) override { ++changes; }
  int changes = 0;
};

TEST(TextViewTest, TypingGoesThroughTheTextViewDelegateKeyByKey) {
  auto root = std::make_shared<View>(Rect{0, 0, 320, 568});
  auto comment = std::make_shared<TextView>(Rect{7, 300, 306, 100});
  auto limit = std::make_shared<SeventyLimit>();
  comment->delegate = limit;
  root->addSubview(comment);

  Interaction::typeText(*comment, std::string(75, 'x'));
  EXPECT_EQ(comment->textLength(), 70u);
  EXPECT_EQ(limit->changes, 70);
  Interaction::deleteBackward(*comment);
  EXPECT_EQ(comment->textLength(), 69u);

  comment->editable = false;
  comment->resignFirstResponder();
  EXPECT_FALSE(Interaction::typeText(*comment, "y"));
}

}  // namespace
}  // namespace platform
