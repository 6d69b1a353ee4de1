/*
 * Builds and runs the send dialog: phone and address fields, two radio pairs, cancel and OK, and a
 * company button, label and list that start hidden. initWithFrame owns the dialog in a shared_ptr
 * before building subviews and registering for keyboard notifications, both of which use self().
 * show() adds it to the top screen's view, where willMoveToSuperview puts a dim backdrop under it
 * and slides it to the centre; Hidden() drops the backdrop and slides it off the bottom before
 * removing it. OK passes the decision to okDelegate; the dialog itself only filters phone typing
 * and keeps each radio pair to one choice.
 */
#include "sending/XYZAlertview.h"

#include "backend/KeyboardResize.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace movira {

namespace {

using platform::Rect;

const platform::Color kTitleBlue{0.3, 0.6, 1.0, 1.0};
// The rotation the dialog starts from when sliding in, and the one it ends at when sliding out.
constexpr double kShowTilt = -0.15915494;
constexpr double kHideTilt = 0.21220659;
constexpr double kSlideSeconds = 0.35;
constexpr double kHiddenWidth = 245;
constexpr double kHiddenHeight = 160;
// When the keyboard rises the dialog's bottom sits this far below the keyboard's top: a 568-high
// screen, a 216 keyboard and a 292-high dialog give y = 568 − 216 − 292 + 50 = 110, bottom 402
// against a keyboard top of 352.
constexpr double kKeyboardOverlap = 50;
constexpr const char* kCompanyCell = "fl";

// A tap on the unselected button moves the choice to it; a tap on the selected one clears
// it only while its partner is selected too, so a pair keeps exactly one choice.
void tapRadio(platform::Button& tapped, platform::Button& partner) {
  if (!tapped.selected) {
    tapped.selected = true;
    partner.selected = false;
  } else if (partner.selected) {
    tapped.selected = false;
  }
}

// An empty string passes too, so a change that inserts nothing is not refused here.
bool digitsOnly(const std::string& text) {
  return text.find_first_not_of("0123456789") == std::string::npos;
}

// The size of the top screen's view, or of the screen when nothing is on it.
platform::Size topViewSize() {
  if (auto top = XYZAlertview::appRootViewController()) return top->view()->bounds().size();
  return platform::Screen::main().bounds().size();
}

}  // namespace

XYZAlertview::XYZAlertview(const Rect& frame)
    : platform::View(frame),
      alertViewRect(frame),
      companyArr({"所有快递", "rove", "汇通快递", "申通快递", "圆通快递", "中通快递", "顺丰快递", "韵达快递", "EMS",
                  "黄马甲", "宅急送", "国通快递", "全峰快递", "快捷快递", "增益快递", "天天快递"}) {}

// The dialog is held by a shared_ptr before buildSubviews and observeKeyboard run, because both
// call self(), and shared_from_this needs an existing owner.
std::shared_ptr<XYZAlertview> XYZAlertview::initWithFrame(const Rect& frame) {
  std::shared_ptr<XYZAlertview> dialog(new XYZAlertview(frame));
  dialog->buildSubviews();
  dialog->observeKeyboard();
  return dialog;
}

std::shared_ptr<XYZAlertview> XYZAlertview::self() {
  return std::static_pointer_cast<XYZAlertview>(shared_from_this());
}

// Every dialog button comes from here: custom type, title in kTitleBlue for the normal state, and
// the action fired on touch up inside, bound to this dialog through whileAlive.
std::shared_ptr<platform::Button> XYZAlertview::makeButton(const Rect& frame, const std::optional<std::string>& title,
                                                           void (XYZAlertview::*action)(platform::Control&)) {
  auto button = std::make_shared<platform::Button>(frame, platform::ButtonType::Custom);
  button->setTitleForState(title, platform::ControlStateNormal);
  button->setTitleColorForState(kTitleBlue, platform::ControlStateNormal);
  button->addTargetActionForControlEvents(platform::whileAlive(self(), action), platform::ControlEventTouchUpInside);
  return button;
}

std::shared_ptr<platform::Button> XYZAlertview::makeRadioButton(const Rect& frame, const std::string& title,
                                                                void (XYZAlertview::*action)(platform::Control&)) {
  auto button = makeButton(frame, title, action);
  button->setImageForState("radio_unchecked", platform::ControlStateNormal);
  button->setImageForState("radio_checked", platform::ControlStateSelected);
  return button;
}

void XYZAlertview::buildSubviews() {
  const double w = alertViewRect.width;
  const double h = alertViewRect.height;
  const auto dialog = self();

  addSubview(std::make_shared<platform::ImageView>(Rect{0, 0, w, h}, "alertView3"));

  auto title = std::make_shared<platform::Label>(Rect{0, 0, w, 44});
  title->text = "请输入你的联系方式！";
  title->font = platform::Font::systemFont(20);
  title->textColor = platform::Color::white();
  title->textAlignment = platform::TextAlignment::Center;
  title->backgroundColor = platform::Color::clear();
  addSubview(title);

  phoneNumber = std::make_shared<platform::TextField>(Rect{2, 72, 300, 32});
  phoneNumber->identifier = "phoneNumber";
  phoneNumber->placeholder = "请输入您的电话号码";
  // The tag is how the change filter below tells this field from Address, which is given none.
  phoneNumber->tag = kPhoneFieldTag;
  phoneNumber->keyboardType = platform::KeyboardType::NumberPad;
  phoneNumber->textAlignment = platform::TextAlignment::Center;
  phoneNumber->contentVerticalAlignment = platform::ContentVerticalAlignment::Center;
  phoneNumber->adjustsFontSizeToFitWidth = true;
  phoneNumber->clearButtonMode = platform::ClearButtonMode::WhileEditing;
  phoneNumber->delegate = dialog;
  addSubview(phoneNumber);

  Address = std::make_shared<platform::TextField>(Rect{2, 115, 300, 32});
  Address->identifier = "Address";
  Address->placeholder = "请输入您的地址";
  Address->keyboardType = platform::KeyboardType::NamePhonePad;
  Address->textAlignment = platform::TextAlignment::Center;
  Address->contentVerticalAlignment = platform::ContentVerticalAlignment::Center;
  Address->adjustsFontSizeToFitWidth = true;
  Address->minimumFontSize = 6;
  Address->clearButtonMode = platform::ClearButtonMode::WhileEditing;
  Address->enabled = true;
  Address->delegate = dialog;
  addSubview(Address);

  // Each pair starts with exactly one button selected, the state tapRadio then keeps: cash here,
  // platform price in the price pair below.
  button1 = makeRadioButton({5, 178, 140, 39}, "现金支付", &XYZAlertview::cheakButton1);
  button1->identifier = "button1";
  button1->selected = true;
  addSubview(button1);
  button2 = makeRadioButton({152, 178, 140, 39}, "网上支付", &XYZAlertview::cheakButton2);
  button2->identifier = "button2";
  addSubview(button2);
  button3 = makeRadioButton({5, 205, 140, 39}, "平台价格", &XYZAlertview::cheakButton3);
  button3->identifier = "button3";
  button3->selected = true;
  // The price pair is built hidden, so unless something shows it, the choice read from button3
  // when sending stays at platform price.
  button3->hidden = true;
  addSubview(button3);
  button4 = makeRadioButton({152, 205, 140, 39}, "协商价格", &XYZAlertview::cheakButton4);
  button4->identifier = "button4";
  button4->hidden = true;
  addSubview(button4);

  cancelButton = makeButton({0, 258, 140, 34}, "取消", &XYZAlertview::cancelButtonAction);
  cancelButton->identifier = "cancelButton";
  addSubview(cancelButton);
  okButton = makeButton({156, 258, 140, 34}, "确定", &XYZAlertview::OkButton);
  okButton->identifier = "okButton";
  okButton->backgroundColor = platform::Color::clear();
  addSubview(okButton);

  // The company button and label start hidden and the list opens only through this button, so
  // until a row is picked the label keeps companyArr's first entry, which the sending screen
  // reads.
  companyBtn = makeButton({143, 62, 157, 46}, std::nullopt, &XYZAlertview::setlectCompanyBtnPress);
  companyBtn->identifier = "companyBtn";
  companyBtn->backgroundColor = platform::Color::clear();
  companyBtn->hidden = true;
  companylabel = std::make_shared<platform::Label>(Rect{7, 2, 128, 41});
  companylabel->identifier = "companylabel";
  companylabel->text = companyArr.front();
  companylabel->textAlignment = platform::TextAlignment::Center;
  companylabel->backgroundColor = platform::Color::clear();
  companylabel->hidden = true;
  companyBtn->addSubview(companylabel);
  addSubview(companyBtn);

  companyTableView = std::make_shared<platform::TableView>(Rect{147, 103, 150, 186});
  companyTableView->identifier = "companyTableView";
  companyTableView->dataSource = dialog;
  companyTableView->delegate = dialog;
  companyTableView->hidden = true;
  addSubview(companyTableView);
}

void XYZAlertview::observeKeyboard() {
  auto& center = platform::NotificationCenter::defaultCenter();
  // Both observers take self(), so this must run once the dialog is owned, as initWithFrame does.
  center.addObserver("UIKeyboardWillShowNotification", self(), &XYZAlertview::KeyBoardwillShowNotification);
  center.addObserver("UIKeyboardWillHideNotification", self(), &XYZAlertview::KeyBoardWillHidden);
}

void XYZAlertview::closeKeyboards() {
  phoneNumber->resignFirstResponder();
  Address->resignFirstResponder();
}

void XYZAlertview::show() {
  auto top = appRootViewController();
  if (!top) return;
  // A dialog still sliding out leaves first, so that this is a whole new showing.
  removeFromSuperview();
  const auto area = top->view();
  // Adding calls willMoveToSuperview, which puts the backdrop into the same view first, so the
  // dialog lands above it, and starts the slide to the centre; the pop below runs alongside that
  // slide.
  area->addSubview(self());

  // The scale rises from 0.01 past full size to 1.1, dips to 0.9 and settles at 1, with one ease
  // curve for each of the three spans between the four values.
  platform::KeyframeAnimation pop;
  pop.keyPath = "transform";
  pop.values = {platform::AffineTransform::makeScale(0.01, 0.01), platform::AffineTransform::makeScale(1.1, 1.1),
                platform::AffineTransform::makeScale(0.9, 0.9), platform::AffineTransform::identity()};
  pop.keyTimes = {0.2, 0.5, 0.75, 1.0};
  pop.timingFunctions = {platform::AnimationCurve::EaseInOut, platform::AnimationCurve::EaseInOut,
                         platform::AnimationCurve::EaseInOut};
  layer.addAnimation(pop);
}

void XYZAlertview::willMoveToSuperview(const std::shared_ptr<platform::View>& newSuperview) {
  platform::View::willMoveToSuperview(newSuperview);
  // Removal calls this with no superview; only an arrival counts as a showing or gets a backdrop.
  if (!newSuperview) return;
  ++showings_;
  // A backdrop still held from a showing that Hidden never ended is reused and moved into the new
  // superview; otherwise a new one covering the superview's bounds is made.
  if (!backImageView) {
    backImageView = std::make_shared<platform::View>(newSuperview->bounds());
    backImageView->identifier = "backImageView";
    backImageView->backgroundColor = platform::Color::black();
    backImageView->alpha = 0.6;
    backImageView->autoresizingMask = platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight;
  }
  newSuperview->addSubview(backImageView);

  // The dialog starts tilted and eases upright into the centre: a 320 by 568 area and a 300 by 292
  // dialog end at x 10, y 138.
  transform = platform::AffineTransform::makeRotation(kShowTilt);
  const platform::Size area = newSuperview->bounds().size();
  const double w = alertViewRect.width;
  const double h = alertViewRect.height;
  platform::View::animateWithDuration(kSlideSeconds, 0, platform::AnimationCurve::EaseIn, [&] {
    transform = platform::AffineTransform::identity();
    setFrame({(area.width - w) / 2, (area.height - h) / 2, w, h});
  });
}

void XYZAlertview::Hidden() { removeFromSuperview1(); }

void XYZAlertview::removeFromSuperview1() {
  // The backdrop leaves at once, unanimated, and is dropped so the next showing makes a new one.
  if (backImageView) {
    backImageView->removeFromSuperview();
    backImageView.reset();
  }
  const platform::Size area = topViewSize();
  std::weak_ptr<XYZAlertview> weakSelf = self();
  // The completion removes the dialog only if no showing began meanwhile: hidden at count 3, then
  // shown again to make 4, the completion sees 4 and leaves the new showing in place.
  const unsigned showing = showings_;
  platform::View::animateWithDuration(
      kSlideSeconds, 0, platform::AnimationCurve::EaseOut,
      [&] {
        // It shrinks to 245 by 160, centred across the width, with its top on the area's bottom
        // edge.
        setFrame({(area.width - kHiddenWidth) / 2, area.height, kHiddenWidth, kHiddenHeight});
        transform = platform::AffineTransform::makeRotation(kHideTilt);
      },
      [weakSelf, showing](bool) {
        auto dialog = weakSelf.lock();
        if (dialog && dialog->showings_ == showing) dialog->removeFromSuperview();
      });
}

// Matches only whole texts of eleven characters: 145 or 147, 15 and a third character other than
// 4, 176 to 178, or 13 or 18 with any third digit, then eight digits; the expression is compiled
// once.
bool XYZAlertview::validateMobile(const std::string& mobile) {
  static const platform::RegularExpression mobileNumber(R"(^((145|147)|(15[^4])|(17[6-8])|((13|18)[0-9]))\d{8}$)");
  return mobileNumber.matchesWholeText(mobile);
}

std::shared_ptr<platform::ViewController> XYZAlertview::appRootViewController() {
  const auto window = platform::Window::keyWindow();
  return window ? window->topPresentedViewController() : nullptr;
}

void XYZAlertview::cheakButton1(platform::Control&) { tapRadio(*button1, *button2); }
void XYZAlertview::cheakButton2(platform::Control&) { tapRadio(*button2, *button1); }
void XYZAlertview::cheakButton3(platform::Control&) { tapRadio(*button3, *button4); }
void XYZAlertview::cheakButton4(platform::Control&) { tapRadio(*button4, *button3); }

// With no delegate left the tap does nothing; the dialog does not hide itself here, leaving that
// to the delegate.
void XYZAlertview::OkButton(platform::Control&) {
  if (auto delegate = okDelegate.lock()) delegate->doButton(okButton);
}

void XYZAlertview::cancelButtonAction(platform::Control&) {
  closeKeyboards();
  Hidden();
}

void XYZAlertview::setlectCompanyBtnPress(platform::Control&) {
  closeKeyboards();
  companyTableView->hidden = !companyTableView->hidden;
}

// The dialog is centred across the screen and raised so its bottom overlaps the keyboard by
// kKeyboardOverlap.
void XYZAlertview::KeyBoardwillShowNotification(const platform::Notification& notification) {
  const Rect screen = platform::Screen::main().bounds();
  const double kh = keyboardHeight(notification);
  const double w = alertViewRect.width;
  const double h = alertViewRect.height;
  animateForKeyboard(0.5, [&] { setFrame({(screen.width - w) / 2, screen.height - kh - h + kKeyboardOverlap, w, h}); });
}

// It returns to the y and height of the frame it was created with, centred across the screen
// width, not to the centre willMoveToSuperview slid it to.
void XYZAlertview::KeyBoardWillHidden(const platform::Notification&) {
  const Rect screen = platform::Screen::main().bounds();
  const double w = alertViewRect.width;
  animateForKeyboard(0, [&] { setFrame({(screen.width - w) / 2, alertViewRect.y, w, alertViewRect.height}); });
}

int XYZAlertview::tableViewNumberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(companyArr.size());
}

std::shared_ptr<platform::TableViewCell> XYZAlertview::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCompanyCell);
  if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Subtitle, kCompanyCell);
  cell->textLabel->text = companyArr.at(indexPath.row);
  cell->accessoryType = platform::TableViewCellAccessoryType::DisclosureIndicator;
  return cell;
}

// Picking a row puts the company into companylabel, the text the sending screen reads, turns it
// black and closes the list.
void XYZAlertview::tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
  companylabel->text = companyArr.at(indexPath.row);
  companylabel->textColor = platform::Color::black();
  companyTableView->hidden = true;
}

bool XYZAlertview::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& textField,
                                                                         platform::TextRange,
                                                                         const std::string& string) {
  // Only the phone field, found by its tag, is filtered: a change is refused unless every inserted
  // character is a digit, so a pasted "138-" is refused as a whole.
  return textField.tag != kPhoneFieldTag || digitsOnly(string);
}

void XYZAlertview::textFieldDidBeginEditing(platform::TextField& textField) {
  // Starting to edit either field closes the company list.
  companyTableView->hidden = true;
  textField.clearButtonMode = platform::ClearButtonMode::WhileEditing;
}

bool XYZAlertview::textFieldShouldReturn(platform::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}

}  // namespace movira
