/*
 * Tests XYZAlertview, the send dialog with phone and address fields, two radio pairs, a hidden
 * company picker, and OK and cancel buttons. The fixture puts one dialog in a key window's root
 * screen. show adds a dimmed view and the dialog over the app's top controller and animates them
 * in. Keyboard notifications move the dialog's frame, and Hidden slides it below the screen and
 * removes it when the slide ends. Tests read the results through the platform's animation,
 * keyboard and interaction helpers, advancing the main run loop to finish animations. The phone
 * check and the field edit rules are tested on their own.
 */
#include "sending/XYZAlertview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

namespace movira {
namespace {

using platform::AffineTransform;
using platform::Interaction;
using platform::Rect;
using namespace std::chrono_literals;

// The map screen's placing on a 320 x 568 screen.
const Rect kDialogFrame{20, (568 - 300) / 2.0, 300, 300};
// Where show puts the dialog: x = (320 - 300) / 2 = 10 and y = (568 - 300) / 2 = 134.
const Rect kCentred{10, 134, 300, 300};

// A delegate that records, in order, every button handed to doButton.
class Owner : public okButtonDelegate {
 public:
  void doButton(std::shared_ptr<platform::Button> sender) override { pressed.push_back(sender); }
  std::vector<std::shared_ptr<platform::Button>> pressed;
};

class XYZAlertviewTest : public testing::Test {
 protected:
  void SetUp() override {
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    dialog->tag = XYZAlertview::kPhoneFieldTag;
  }

  // Shows the dialog and lets its arrival run out.
  void showSettled() {
    dialog->show();
    // One second is longer than the 0.35-second arrival, so frame and transform reach their end
    // values.
    platform::RunLoop::main().advance(1s);
  }

  // The latest animation block that moves the view.
  const platform::RunningAnimation* runningFor(const platform::View& view) {
    // The list is kept in a member so the returned pointer stays valid until the next call; it is
    // searched newest first.
    running = platform::Animation::running();
    for (auto it = running.rbegin(); it != running.rend(); ++it)
      if (it->changeOf(view)) return &*it;
    return nullptr;
  }

  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
  std::shared_ptr<platform::ViewController> screen = std::make_shared<platform::ViewController>();
  std::shared_ptr<XYZAlertview> dialog = XYZAlertview::initWithFrame(kDialogFrame);
  std::vector<platform::RunningAnimation> running;
};

struct MobileCase {
  const char* text;
  bool accepted;
};

TEST(XYZAlertviewMobileTest, ValidateMobileMatchesTheWholeText) {
  // The cases accept 11-character texts after prefixes such as 138, 145, 147, 150, 176, 178 and
  // 189. They reject 146, 154, 175, 179 and 128, an extra or missing character, padding, a country
  // code and full-width digits.
  const MobileCase cases[] = {
      {"13812345678", true},
      {"14512345678", true},
      {"14712345678", true},
      {"15012345678", true},
      {"17612345678", true},
      {"17812345678", true},
      {"18912345678", true},
      {"15a12345678", true},  // anything but "4" may follow "15"
      {"15中12345678", true},  // one character, not one byte
      {"14612345678", false},
      {"15412345678", false},
      {"17512345678", false},
      {"17912345678", false},
      {"12812345678", false},
      {"1381234567", false},
      {"138123456789", false},
      {"+8613812345678", false},
      {"13812345678 ", false},
      {" 13812345678", false},
      {"13812345678\n", false},
      {"1381234567a", false},
      {"１３８１２３４５６７８", false},  // full-width digits
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(XYZAlertview::validateMobile(c.text), c.accepted) << '"' << c.text << '"';
}

struct EditCase {
  const char* name;
  bool phoneField;
  bool paste;
  const char* input;
  const char* expected;
};

TEST_F(XYZAlertviewTest, PhoneFieldTakesDigitsOnlyAddressTakesAnything) {
  // Typing filters one character at a time, so "138a12" keeps "13812" and "+86 138" keeps "86138".
  // A paste is taken whole or refused, so any non-digit in it leaves the field empty. The address
  // field takes any text.
  const EditCase cases[] = {
      {"typed digits", true, false, "13812345678", "13812345678"},
      {"a typed letter is dropped alone", true, false, "138a12", "13812"},
      {"typed plus and space", true, false, "+86 138", "86138"},
      {"pasted bare digits", true, true, "13812345678", "13812345678"},
      {"pasted groups with spaces", true, true, "138 1234 5678", ""},
      {"pasted with a dash", true, true, "138-12345678", ""},
      {"pasted full-width digits", true, true, "１３８", ""},
      {"no length limit", true, true, "1381234567890123", "1381234567890123"},
      {"address typed", false, false, "北京 朝阳 a&b=1+2%", "北京 朝阳 a&b=1+2%"},
      {"address pasted", false, true, "3号楼 Room 5", "3号楼 Room 5"},
  };
  showSettled();
  for (const auto& c : cases) {
    auto& field = c.phoneField ? *dialog->phoneNumber : *dialog->Address;
    // Each case starts from an empty field.
    field.text.clear();
    ASSERT_TRUE(c.paste ? Interaction::paste(field, c.input) : Interaction::typeText(field, c.input)) << c.name;
    EXPECT_EQ(field.text, c.expected) << c.name;
  }
}

TEST_F(XYZAlertviewTest, DeletingInThePhoneFieldIsAllowed) {
  showSettled();
  Interaction::typeText(*dialog->phoneNumber, "138");
  // deleteBackward succeeds, so removing a character passes the phone field's digit filter.
  ASSERT_TRUE(Interaction::deleteBackward(*dialog->phoneNumber));
  EXPECT_EQ(dialog->phoneNumber->text, "13");
}

TEST_F(XYZAlertviewTest, RadioPairsKeepExactlyOneChoice) {
  showSettled();
  auto& cash = *dialog->button1;
  auto& online = *dialog->button2;
  struct Step {
    platform::Button* tapped;
    bool cashSelected;
    bool onlineSelected;
  };
  // cash is button1 and online is button2. Tapping the selected one keeps it, tapping the other
  // moves the choice, and each image follows its selected flag.
  const Step steps[] = {
      {&cash, true, false},    // the selected one stays
      {&online, false, true},  // the choice moves
      {&online, false, true},
      {&cash, true, false},
  };
  for (const auto& step : steps) {
    ASSERT_TRUE(Interaction::tap(*step.tapped));
    EXPECT_EQ(cash.selected, step.cashSelected);
    EXPECT_EQ(online.selected, step.onlineSelected);
    EXPECT_EQ(cash.currentImage(), step.cashSelected ? "radio_checked" : "radio_unchecked");
    EXPECT_EQ(online.currentImage(), step.onlineSelected ? "radio_checked" : "radio_unchecked");
  }

  // Both selected (set by code): a tap on one clears it.
  online.selected = true;
  // The tapped button, online, is cleared and cash stays selected.
  Interaction::tap(online);
  EXPECT_TRUE(cash.selected);
  EXPECT_FALSE(online.selected);

  // The price pair is hidden and starts on the platform price; its actions follow the same rule.
  EXPECT_TRUE(dialog->button3->hidden && dialog->button4->hidden);
  EXPECT_FALSE(Interaction::tap(*dialog->button4)) << "a hidden button takes no tap";
  EXPECT_TRUE(dialog->button3->selected);
  // Calling the action directly moves the choice to button4; calling it again keeps it there.
  dialog->cheakButton4(*dialog->button4);
  EXPECT_FALSE(dialog->button3->selected);
  EXPECT_TRUE(dialog->button4->selected);
  dialog->cheakButton4(*dialog->button4);
  EXPECT_TRUE(dialog->button4->selected);
}

TEST_F(XYZAlertviewTest, OkTellsOnlyALivingDelegateAndNeverCloses) {
  showSettled();
  Interaction::typeText(*dialog->phoneNumber, "123");
  ASSERT_TRUE(platform::Keyboard::isVisible());

  EXPECT_TRUE(Interaction::tap(*dialog->okButton)) << "without a delegate";
  {
    auto gone = std::make_shared<Owner>();
    // The owner dies at the end of this block, and okDelegate does not keep it alive, so the next
    // tap finds it gone and still succeeds.
    dialog->okDelegate = gone;
  }
  EXPECT_TRUE(Interaction::tap(*dialog->okButton)) << "with a delegate that is gone";

  auto owner = std::make_shared<Owner>();
  dialog->okDelegate = owner;
  Interaction::tap(*dialog->okButton);
  ASSERT_EQ(owner->pressed.size(), 1u);
  EXPECT_EQ(owner->pressed.front(), dialog->okButton);

  platform::RunLoop::main().advance(1s);
  EXPECT_EQ(dialog->superview(), screen->view());
  // Still lifted by the keyboard, 32 points above kCentred's y of 134.
  EXPECT_EQ(dialog->frame, (Rect{10, 102, 300, 300}));
  EXPECT_TRUE(platform::Keyboard::isVisible()) << "OK leaves the keyboard up";
  EXPECT_EQ(dialog->phoneNumber->text, "123");
}

TEST_F(XYZAlertviewTest, ShowTurnsAndScalesIntoTheMiddleOverADimmedView) {
  // A button under the dialog, used to check that the dimmed view catches taps.
  auto under = std::make_shared<platform::Button>(Rect{0, 400, 320, 100});
  int underTaps = 0;
  under->addTargetActionForControlEvents([&](platform::Control&) { ++underTaps; },
                                         platform::ControlEventTouchUpInside);
  screen->view()->addSubview(under);

  dialog->show();

  const auto& subviews = screen->view()->subviews();
  ASSERT_GE(subviews.size(), 3u);
  EXPECT_EQ(subviews.back(), dialog);
  const auto dim = dialog->backImageView;
  ASSERT_TRUE(dim);
  // The dimmed view sits just under the dialog and covers the whole 320 x 568 screen.
  EXPECT_EQ(subviews[subviews.size() - 2], dim);
  EXPECT_EQ(dim->frame, (Rect{0, 0, 320, 568}));
  EXPECT_EQ(dim->backgroundColor, platform::Color::black());
  EXPECT_DOUBLE_EQ(dim->alpha, 0.6);
  EXPECT_EQ(dim->autoresizingMask, platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);

  const auto* arrival = runningFor(*dialog);
  ASSERT_TRUE(arrival);
  EXPECT_DOUBLE_EQ(arrival->duration, 0.35);
  EXPECT_DOUBLE_EQ(arrival->delay, 0);
  EXPECT_EQ(arrival->curve, platform::AnimationCurve::EaseIn);
  const auto* change = arrival->changeOf(*dialog);
  // The dialog starts turned and ends upright at kCentred, in a 0.35-second ease-in.
  EXPECT_EQ(change->fromTransform, AffineTransform::makeRotation(-0.15915494));
  EXPECT_EQ(change->toTransform, AffineTransform::identity());
  EXPECT_EQ(change->toFrame, kCentred);

  const auto pops = dialog->layer.animations();
  ASSERT_EQ(pops.size(), 1u);
  EXPECT_EQ(pops.front().key, std::nullopt);
  const auto& pop = pops.front().animation;
  EXPECT_EQ(pop.keyPath, "transform");
  // A keyframe pop on the layer, added with no key. It scales 0.01, 1.1, 0.9, then back to normal,
  // at key times 0.2, 0.5, 0.75 and 1.0, with an ease-in-out curve for each of the three spans.
  EXPECT_EQ(pop.values, (std::vector<AffineTransform>{AffineTransform::makeScale(0.01, 0.01),
                                                      AffineTransform::makeScale(1.1, 1.1),
                                                      AffineTransform::makeScale(0.9, 0.9),
                                                      AffineTransform::identity()}));
  EXPECT_EQ(pop.keyTimes, (std::vector<double>{0.2, 0.5, 0.75, 1.0}));
  EXPECT_EQ(pop.timingFunctions, std::vector<platform::AnimationCurve>(3, platform::AnimationCurve::EaseInOut));
  EXPECT_EQ(pop.duration, std::nullopt) << "the platform's default applies";

  Interaction::tap(*under);
  EXPECT_EQ(underTaps, 0) << "the dimmed view takes the touches";
}

TEST_F(XYZAlertviewTest, ShowGoesOverThePresentedScreen) {
  auto presented = std::make_shared<platform::ViewController>();
  screen->presentViewController(presented, false);
  // appRootViewController returns the presented controller, so show places the dialog on that
  // controller's view, not on the window's root.
  ASSERT_EQ(XYZAlertview::appRootViewController(), presented);

  dialog->show();
  EXPECT_EQ(dialog->superview(), presented->view());
}

TEST_F(XYZAlertviewTest, KeyboardLiftsTheDialogAndLetsItBackAtOnce) {
  showSettled();
  // A tap on a field raises the 216-point keyboard, whose top is at 568 - 216 = 352; the dialog's
  // bottom goes to 102 + 300 = 402.
  Interaction::tap(*dialog->phoneNumber);
  EXPECT_EQ(dialog->frame, (Rect{10, 102, 300, 300})) << "its lower 50 points over the 216-point keyboard";
  const auto* lift = runningFor(*dialog);
  ASSERT_TRUE(lift);
  EXPECT_EQ(lift->name, "ResizeForKeyboard");
  EXPECT_DOUBLE_EQ(lift->duration, 0.5);

  // Moving to the other field keeps the keyboard up.
  Interaction::tap(*dialog->Address);
  EXPECT_EQ(dialog->frame, (Rect{10, 102, 300, 300}));

  // Return on the address field closes the keyboard. The dialog drops back to y 134 at once, with
  // a zero-length animation, and x stays 10.
  Interaction::pressReturn(*dialog->Address);
  EXPECT_FALSE(platform::Keyboard::isVisible());
  EXPECT_EQ(dialog->frame, (Rect{10, kDialogFrame.y, 300, 300}));
  const auto* drop = runningFor(*dialog);
  ASSERT_TRUE(drop);
  EXPECT_EQ(drop->name, "ResizeForKeyboard");
  EXPECT_DOUBLE_EQ(drop->duration, 0);
}

TEST_F(XYZAlertviewTest, KeyboardMovesTheDialogAlsoWhenNotShown) {
  struct Step {
    const char* name;
    const char* notification;
    platform::Json userInfo;
    Rect frame;
  };
  // An end frame 216 high at y 352, the bottom of a 568-point screen.
  const platform::Json keyboard216 = {
      {"UIKeyboardFrameEndUserInfoKey", {{"x", 0}, {"y", 352}, {"width", 320}, {"height", 216}}}};
  // The lifted y is 568 - height - 300 + 50: 102 for a height of 216, and 318 when the height is
  // missing, counted as 0. Hiding restores y 134. The frame changes although the dialog is in no
  // view.
  const Step steps[] = {
      {"a 216-point keyboard", "UIKeyboardWillShowNotification", keyboard216, {10, 102, 300, 300}},
      {"no keyboard frame counts as 0", "UIKeyboardWillShowNotification", nullptr, {10, 318, 300, 300}},
      {"an end frame without height", "UIKeyboardWillShowNotification",
       {{"UIKeyboardFrameEndUserInfoKey", {{"x", 0}}}}, {10, 318, 300, 300}},
      {"hiding", "UIKeyboardWillHideNotification", nullptr, {10, kDialogFrame.y, 300, 300}},
  };
  ASSERT_EQ(dialog->superview(), nullptr);
  for (const auto& step : steps) {
    platform::NotificationCenter::defaultCenter().post(step.notification, nullptr, step.userInfo);
    EXPECT_EQ(dialog->frame, step.frame) << step.name;
  }
}

TEST_F(XYZAlertviewTest, CancelClosesTheKeyboardAndSlidesBelowTheScreenKeepingTheTexts) {
  showSettled();
  Interaction::typeText(*dialog->phoneNumber, "13812345678");
  Interaction::typeText(*dialog->Address, "朝阳路1号");
  Interaction::tap(*dialog->button2);
  const auto dim = dialog->backImageView;

  ASSERT_TRUE(Interaction::tap(*dialog->cancelButton));

  EXPECT_FALSE(platform::Keyboard::isVisible());
  EXPECT_EQ(dim->superview(), nullptr);
  EXPECT_EQ(dialog->backImageView, nullptr);
  // 245 x 160, centred across the width at (320 - 245) / 2 = 37.5, with its top at the screen's
  // bottom edge, 568.
  EXPECT_EQ(dialog->frame, (Rect{37.5, 568, 245, 160}));
  EXPECT_EQ(dialog->transform, AffineTransform::makeRotation(0.21220659));
  const auto* slide = runningFor(*dialog);
  ASSERT_TRUE(slide);
  EXPECT_DOUBLE_EQ(slide->duration, 0.35);
  EXPECT_EQ(slide->curve, platform::AnimationCurve::EaseOut);
  EXPECT_EQ(dialog->superview(), screen->view()) << "still sliding";

  // After the 0.35-second slide the dialog leaves its superview.
  platform::RunLoop::main().advance(0.35s);
  EXPECT_EQ(dialog->superview(), nullptr);

  // Showing again keeps the texts and the payment choice, and builds a new dimmed view.
  showSettled();
  EXPECT_EQ(dialog->phoneNumber->text, "13812345678");
  EXPECT_EQ(dialog->Address->text, "朝阳路1号");
  EXPECT_TRUE(dialog->button2->selected);
  ASSERT_TRUE(dialog->backImageView);
  EXPECT_NE(dialog->backImageView, dim) << "each showing dims anew";
  EXPECT_EQ(dialog->frame, kCentred);
  EXPECT_EQ(dialog->transform, AffineTransform::identity());
}

TEST_F(XYZAlertviewTest, ShowingAgainWhileSlidingOutStaysShown) {
  showSettled();
  dialog->Hidden();
  // 0.1 s falls inside the 0.35-second slide, so show is called before the slide ends.
  platform::RunLoop::main().advance(0.1s);

  dialog->show();
  platform::RunLoop::main().advance(1s);

  // The end of the earlier slide does not remove the dialog that was shown again.
  EXPECT_EQ(dialog->superview(), screen->view());
  EXPECT_EQ(dialog->frame, kCentred);
  ASSERT_TRUE(dialog->backImageView);
  EXPECT_EQ(dialog->backImageView->superview(), screen->view());
}

TEST_F(XYZAlertviewTest, CompanyPickerIsHiddenAndKeepsAllCompanies) {
  showSettled();
  EXPECT_TRUE(dialog->companyBtn->hidden);
  EXPECT_TRUE(dialog->companyTableView->hidden);
  EXPECT_FALSE(Interaction::tap(*dialog->companyBtn));
  EXPECT_EQ(dialog->companylabel->text, "所有快递");
  // companyArr holds 16 names, and the label starts on "所有快递".
  ASSERT_EQ(dialog->companyArr.size(), 16u);
  EXPECT_EQ(dialog->companyArr.back(), "天天快递");

  // What the picker would do if its button were shown.
  dialog->companyTableView->hidden = false;
  dialog->companyTableView->reloadData();
  EXPECT_EQ(dialog->companyTableView->numberOfRowsInSection(0), 16);
  const auto row = platform::IndexPath::forRowInSection(3, 0);
  auto cell = dialog->companyTableView->cellForRowAtIndexPath(row);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier, "fl");
  EXPECT_EQ(cell->style, platform::TableViewCellStyle::Subtitle);
  EXPECT_EQ(cell->accessoryType, platform::TableViewCellAccessoryType::DisclosureIndicator);
  // Row 3 is the fourth company. Choosing it sets the label in black and hides the list.
  ASSERT_TRUE(Interaction::selectRow(*dialog->companyTableView, row));
  EXPECT_EQ(dialog->companylabel->text, "申通快递");
  EXPECT_EQ(dialog->companylabel->textColor, platform::Color::black());
  EXPECT_TRUE(dialog->companyTableView->hidden);

  Interaction::tap(*dialog->Address);
  // The button action ends editing, which closes the keyboard, and shows the list.
  dialog->setlectCompanyBtnPress(*dialog->companyBtn);
  EXPECT_FALSE(platform::Keyboard::isVisible());
  EXPECT_FALSE(dialog->companyTableView->hidden);
  Interaction::tap(*dialog->phoneNumber);
  EXPECT_TRUE(dialog->companyTableView->hidden) << "editing closes the list";
}

}  // namespace
}  // namespace movira
