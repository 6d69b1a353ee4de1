#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace movira {

// Hears every new choice in a question: its grade, the question view's tag, its points.
class butDelegate {
 public:
  virtual ~butDelegate() = default;
  virtual void buttonGradeViewTagAndBtnJifen(float grade, int viewTag, int points) = 0;
};

// One rating question: four choices from "不满意" to "非常满意", exactly one selected,
// "不满意" first.
class EvaluateButtonVIew : public platform::View {
 public:
  // The view with its four choices.
  static std::shared_ptr<EvaluateButtonVIew> init();

  std::string kind() const override { return "question"; }

  std::shared_ptr<platform::Button> but1, but2, but3, but4;
  // The points of the last choice made.
  int jifen = 0;
  std::weak_ptr<butDelegate> delegate;

  void buPress(platform::Button& sender);
  // Turns the choice into grade and points and tells the delegate with the view's tag.
  void aViewGradeButtonTag(EvaluateButtonVIew& view, platform::Button& button);

 private:
  EvaluateButtonVIew() = default;
};

}  // namespace movira
