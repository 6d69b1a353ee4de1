#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "backend/Types.h"
#include "orders/EvaluateButtonVIew.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace movira {

// Rates the courier of one order: three questions whose grades add up to the stars shown,
// a comment of at most 70 characters, and a submit that sends them with a points value.
class EvaluateViewController : public platform::ViewController,
                               public butDelegate,
                               public platform::TextViewDelegate,
                               public platform::AlertViewDelegate {
 public:
  static constexpr std::size_t kCommentLimit = 70;

  // Handed over by the order list before the screen shows.
  Text ordStr;

  float firstValue = 0.0F, secondValue = 0.0F, thirdValue = 0.0F;
  // The rating sent: the value of the star row drawn last.
  float nunStar = 0.5F;
  // The points value sent.
  int grate = 10;
  // The total last drawn.
  std::string str;
  // Where the comment box goes back to when the keyboard hides.
  platform::Rect porect;
  int jifenA = -10, jifenB = -10, jifenC = -10;

  std::shared_ptr<EvaluateButtonVIew> buView1, buView2, buView3;

  // Outlets of the scene.
  std::shared_ptr<platform::ImageView> starView1, starView2, starView3, starView4, starView5;
  std::shared_ptr<platform::TextView> PeopleAddviceTextView;
  std::shared_ptr<platform::Button> submitButton;

  // The scene (EvaluateScene.cpp): builds the views and connects the outlets.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void setValueForKey(const std::string& key, const std::any& value) override;

  void doRight();
  void SubmitEvaluatePress();
  void resignKeyboard();
  void keyboardWillShow(const platform::Notification& notification);
  void keyboardWillHide(const platform::Notification& notification);

  bool textViewShouldChangeTextInRangeReplacementText(platform::TextView& textView, platform::TextRange range,
                                                      const std::string& replacement) override;
  void buttonGradeViewTagAndBtnJifen(float grade, int viewTag, int points) override;
  void setStarViewWithTotalPointsLabel(const std::string& total);

  void returnResult(const std::string& result);
  void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

 private:
  std::shared_ptr<EvaluateViewController> self();
  std::vector<platform::NotificationCenter::Token> observers_;
};

}  // namespace movira
