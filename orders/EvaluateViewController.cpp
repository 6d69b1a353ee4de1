/*
 * Drives the rating screen. viewDidLoad places three question views beside the scene's captions
 * and makes the screen the delegate of each question and of the comment box. It also starts
 * listening for the keyboard, and viewDidDisappear stops listening. Each new choice stores that
 * question's grade and points, recomputes the total as 0.5 plus the three grades, and redraws the
 * stars, which sets nunStar. SubmitEvaluatePress sends the order id, nunStar, the comment and
 * grate. On "ok", returnResult's alert offers to leave the screen.
 */
#include "orders/EvaluateViewController.h"

#include "backend/BrekkoApi.h"
#include "backend/FormBody.h"
#include "backend/KeyboardResize.h"
#include "backend/KeyedText.h"
#include "backend/ScreenChrome.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/Text.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "sending/StarTable.h"

namespace movira {

namespace {

// Each question view's tag. buttonGradeViewTagAndBtnJifen routes a choice by it.
constexpr int kFirstQuestion = 1000;
constexpr int kSecondQuestion = 1001;
constexpr int kThirdQuestion = 1002;
constexpr double kShowDuration = 0.5;
constexpr double kCommentLeft = 7;
constexpr double kCommentGap = 10;
// The one character that may still be typed into a full comment.
constexpr std::string_view kBackspace = "\b";

}  // namespace

std::shared_ptr<EvaluateViewController> EvaluateViewController::self() {
  return std::static_pointer_cast<EvaluateViewController>(shared_from_this());
}

void EvaluateViewController::setValueForKey(const std::string& key, const std::any& value) {
  if (key == "ordStr") {
    ordStr = keyedText(key, value);
  } else {
    ViewController::setValueForKey(key, value);
  }
}

void EvaluateViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  ScreenChrome::of(ScreenKind::EvaluateViewController).install(*this, &EvaluateViewController::doRight);
  // Taken before any keyboard move, so this is the frame the scene laid out.
  porect = PeopleAddviceTextView->frame;

  const std::pair<std::shared_ptr<EvaluateButtonVIew>*, int> questions[] = {
      {&buView1, kFirstQuestion}, {&buView2, kSecondQuestion}, {&buView3, kThirdQuestion}};
  double y = 140;
  for (const auto& [question, tag] : questions) {
    *question = EvaluateButtonVIew::init();
    (*question)->frame = {78, y, 165, 51};
    (*question)->tag = tag;
    (*question)->delegate = std::static_pointer_cast<butDelegate>(self());
    view()->addSubview(*question);
    y += 59;
  }

  // The scene only creates the comment box; it is put on screen here.
  view()->addSubview(PeopleAddviceTextView);
  PeopleAddviceTextView->delegate = std::static_pointer_cast<platform::TextViewDelegate>(self());

  auto bar = std::make_shared<platform::Toolbar>(platform::Rect{0, 0, 320, 30});
  bar->barStyle = platform::BarStyle::Black;
  auto done = platform::BarButtonItem::withTitle("完成", platform::BarButtonItemStyle::Done,
                                                 platform::whileAlive(self(), &EvaluateViewController::resignKeyboard));
  // The two flexible spaces push 完成 to the right end of the bar.
  bar->setItems({platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::FlexibleSpace),
                 platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::FlexibleSpace), done});
  PeopleAddviceTextView->inputAccessoryView = bar;

  auto& center = platform::NotificationCenter::defaultCenter();
  observers_ = {
      center.addObserver("UIKeyboardWillShowNotification", self(), &EvaluateViewController::keyboardWillShow),
      center.addObserver("UIKeyboardWillHideNotification", self(), &EvaluateViewController::keyboardWillHide)};

  // These match a fresh screen. A total with no grades is 0.5, and -10 is the points of 不满意, the
  // choice every question starts on.
  nunStar = 0.5F;
  grate = 10;
  str.clear();
  jifenA = jifenB = jifenC = -10;
}

void EvaluateViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::EvaluateViewController).screenWillAppear(*this);
}

void EvaluateViewController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  for (const auto token : observers_) platform::NotificationCenter::defaultCenter().removeObserver(token);
  observers_.clear();
}

void EvaluateViewController::doRight() { popScreen(*this); }

void EvaluateViewController::resignKeyboard() { PeopleAddviceTextView->resignFirstResponder(); }

void EvaluateViewController::keyboardWillShow(const platform::Notification& notification) {
  const double screenHeight = platform::Screen::main().bounds().height;
  const platform::Rect box = PeopleAddviceTextView->frame;
  animateForKeyboard(kShowDuration, [&] {
    // The box is lifted to sit 10 above the keyboard. With a 568 screen, a 216 keyboard and a
    // 100-high box, y becomes 568 - 216 - 100 - 10 = 242.
    PeopleAddviceTextView->frame = {
        kCommentLeft, screenHeight - keyboardHeight(notification) - box.height - kCommentGap, box.width, box.height};
  });
}

void EvaluateViewController::keyboardWillHide(const platform::Notification&) {
  animateForKeyboard(0, [&] { PeopleAddviceTextView->frame = porect; });
}

// Deletions are always taken; a paste that would run past the limit is cut at it, so the
// comment never holds more than 70 characters.
bool EvaluateViewController::textViewShouldChangeTextInRangeReplacementText(platform::TextView& textView,
                                                                            platform::TextRange range,
                                                                            const std::string& replacement) {
  // An empty replacement is a deletion.
  if (replacement.empty()) return true;
  const std::size_t length = textView.textLength();
  if (length >= kCommentLimit) return replacement == kBackspace;
  // room is the limit less the characters that remain after the selected range is removed. min
  // keeps the subtraction from going below zero. With 65 characters and 3 selected, room is 70 -
  // 62 = 8, so a 10-character paste is cut to 8. replaceText inserts the cut text, and returning
  // false stops the view from inserting the whole paste.
  const std::size_t room = kCommentLimit - (length - std::min(range.length, length));
  if (platform::utf16Length(replacement) <= room) return true;
  textView.replaceText(range, std::string(platform::utf16Prefix(replacement, room)));
  return false;
}

void EvaluateViewController::buttonGradeViewTagAndBtnJifen(float grade, int viewTag, int points) {
  switch (viewTag) {
    case kFirstQuestion:
      firstValue = grade;
      jifenA = points;
      break;
    case kSecondQuestion:
      secondValue = grade;
      jifenB = points;
      break;
    case kThirdQuestion:
      thirdValue = grade;
      jifenC = points;
      break;
    default:
      break;
  }
  // Only when all three grades are 0 is grate set. Nothing else here changes it, so a later,
  // better choice leaves it at -20.
  if (firstValue == 0.0F && secondValue == 0.0F && thirdValue == 0.0F) {
    str = "0.5";
    grate = -20;
  } else {
    // For example, grades 0.5, 1.0 and 1.5 give "3.5". The highest total is 0.5 + 4.5 = 5.0.
    str = platform::formatFixed(0.5 + firstValue + secondValue + thirdValue, 1);
  }
  setStarViewWithTotalPointsLabel(str);
}

void EvaluateViewController::setStarViewWithTotalPointsLabel(const std::string& total) {
  // A total StarTable cannot draw leaves both the stars and nunStar as they were.
  if (!StarTable::starsFor(total)) return;
  StarTable::draw(total, {starView1, starView2, starView3, starView4, starView5});
  // "0.0" draws like "0.5" and counts as it.
  nunStar = std::max(0.5F, static_cast<float>(platform::parseNumber(total).value_or(0.5)));
}

void EvaluateViewController::SubmitEvaluatePress() {
  // nunStar is sent as the rating and grate under the key "jinfen".
  const std::string body = formBody({{"id", ordStr},
                                     {"rating", platform::formatFixed(static_cast<double>(nunStar))},
                                     {"content", PeopleAddviceTextView->text},
                                     {"jinfen", std::to_string(grate)}});
  // Asked off the main thread; until the outcome is told the screen takes no touches, so one
  // submission is under way at a time.
  view()->userInteractionEnabled = false;
  platform::workThenHandOver(self(), [body] { return BrekkoApi::ChongZai().getDataFromEvalute(body); },
                             [](EvaluateViewController& screen, const std::string& result) {
                               // Touches come back before the alert, whatever the result.
                               screen.view()->userInteractionEnabled = true;
                               screen.returnResult(result);
                             });
}

void EvaluateViewController::returnResult(const std::string& result) {
  const bool ok = result == "ok";
  // Only a success has a delegate, so on an error both buttons just close the alert.
  auto delegate = ok ? std::static_pointer_cast<platform::AlertViewDelegate>(self())
                     : std::shared_ptr<platform::AlertViewDelegate>{};
  std::make_shared<platform::AlertView>(std::nullopt, ok ? "提交成功,是否返回！" : "error！", delegate, "取消",
                                        std::vector<std::string>{"确定"})
      ->show();
}

void EvaluateViewController::alertViewClickedButtonAtIndex(platform::AlertView&, int buttonIndex) {
  // Index 1 is 确定, the first button after the cancel button 取消.
  if (buttonIndex == 1) popScreen(*this);
}

}  // namespace movira
