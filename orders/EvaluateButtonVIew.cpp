/*
 * Builds one rating question from four radio-style buttons described by kChoices, and keeps
 * exactly one of them selected. Each button reaches buPress through a weak reference, so the
 * buttons never keep the view alive. buPress clears all four by tag and selects the tapped one.
 * aViewGradeButtonTag then looks the tag up in the table, stores the choice's points in jifen and
 * passes the grade, the view's tag and the points to the delegate if it still exists.
 */
#include "orders/EvaluateButtonVIew.h"

#include <array>

namespace movira {

namespace {

struct Choice {
  const char* identifier;
  const char* title;
  platform::Rect frame;
  int tag;
  float grade;
  int points;
};

// The tags 10 to 13 are how buPress and aViewGradeButtonTag find a choice, so they must stay
// distinct. Grades 0 to 1.5 over three questions, plus 0.5, give at most 5 stars.
constexpr std::array<Choice, 4> kChoices{{
    {"but1", "不满意", {7, 0, 100, 22}, 10, 0.0F, -10},
    {"but2", "一般", {93, 0, 100, 22}, 11, 0.5F, 10},
    {"but3", "满意", {0, 29, 100, 22}, 12, 1.0F, 20},
    {"but4", "非常满意", {110, 29, 100, 22}, 13, 1.5F, 30},
}};

}  // namespace

std::shared_ptr<EvaluateButtonVIew> EvaluateButtonVIew::init() {
  // The constructor is private, so make_shared cannot reach it and the view is built with new
  // here.
  std::shared_ptr<EvaluateButtonVIew> question(new EvaluateButtonVIew());
  std::weak_ptr<EvaluateButtonVIew> weak = question;
  std::array buttons{&question->but1, &question->but2, &question->but3, &question->but4};
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    const Choice& choice = kChoices[i];
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->frame = choice.frame;
    button->identifier = choice.identifier;
    button->tag = choice.tag;
    button->setTitleForState(choice.title, platform::ControlStateNormal);
    button->setTitleColorForState(platform::Color::black(), platform::ControlStateNormal);
    button->setImageForState("radio_unchecked", platform::ControlStateNormal);
    button->setImageForState("radio_checked.png", platform::ControlStateSelected);
    button->addTargetActionForControlEvents(
        [weak](platform::Control& sender) {
          if (auto live = weak.lock()) live->buPress(static_cast<platform::Button&>(sender));
        },
        platform::ControlEventTouchUpInside);
    question->addSubview(button);
    *buttons[i] = std::move(button);
  }
  // This first selection tells no delegate, so jifen stays 0 until a choice is tapped.
  question->but1->selected = true;
  return question;
}

void EvaluateButtonVIew::buPress(platform::Button& sender) {
  // Tapping the choice already selected neither changes anything nor notifies the delegate.
  if (sender.selected) return;
  for (const Choice& choice : kChoices) {
    if (auto button = std::dynamic_pointer_cast<platform::Button>(viewWithTag(choice.tag))) button->selected = false;
  }
  sender.selected = true;
  aViewGradeButtonTag(*this, sender);
}

void EvaluateButtonVIew::aViewGradeButtonTag(EvaluateButtonVIew& view, platform::Button& button) {
  float grade = 0.0F;
  for (const Choice& choice : kChoices) {
    // A tag missing from the table leaves the grade at 0 and jifen unchanged.
    if (choice.tag == button.tag) {
      grade = choice.grade;
      view.jifen = choice.points;
    }
  }
  if (auto listener = view.delegate.lock()) listener->buttonGradeViewTagAndBtnJifen(grade, view.tag, view.jifen);
}

}  // namespace movira
