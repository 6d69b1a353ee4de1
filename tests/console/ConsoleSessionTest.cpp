/*
 * Drives ConsoleSession directly with parsed command lines, against the one-screen window that
 * ConsoleTest sets up. Each test checks what a command does to alerts, controls, text fields, the
 * run loop's clock, the simulated location, a waiting payment or a barcode reader. It also checks
 * the exact text a refused command gives. The session is built with a wait function that advances
 * RunLoop::main(), so "wait" moves simulated time without real delay.
 */
#include <memory>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "console/ConsoleSession.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/services/LocationSimulator.h"
#include "platform/services/ZBarReaderViewController.h"
#include "platform/services/PaymentApp.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "support/BarcodeImages.h"

namespace movira::consoletest {
namespace {

using namespace platform;

// Records the indices of pressed buttons in order. With showAlert's alert, the cancel button is
// index 0 and the other button is 1.
class Answers : public AlertViewDelegate {
 public:
  void alertViewClickedButtonAtIndex(AlertView&, int buttonIndex) override { pressed.push_back(buttonIndex); }
  std::vector<int> pressed;
};

// Collects every position fix the simulator hands on and counts its failures.
class Listener : public LocationListener {
 public:
  void locationSourceDidUpdate(const Coordinate& coordinate) override { fixes.push_back(coordinate); }
  void locationSourceDidFail() override { ++failures; }
  std::vector<Coordinate> fixes;
  int failures = 0;
};

class ConsoleSessionTest : public ConsoleTest {
 protected:
  // The location simulator is shared, so a position set in one test would otherwise still hold in
  // the next.
  void TearDown() override { LocationSimulator::shared().reset(); }

  // Dereferences the parse result, so only lines that parse to a command may be passed here.
  ConsoleSession::Outcome run(const std::string& line) { return session.perform(*CommandParser::parse(line)); }

  // Shows an alert whose buttons, by index, are [0] 取消 and [1] 点击拨打电话, reporting presses to
  // answers.
  std::shared_ptr<AlertView> showAlert() {
    auto alert =
        std::make_shared<AlertView>("温馨提示", "消息", answers, "取消", std::vector<std::string>{"点击拨打电话"});
    alert->show();
    return alert;
  }

  // The first argument is how the session waits: it moves the main run loop's clock by the given
  // duration and runs what falls due.
  ConsoleSession session{[](Seconds duration) { RunLoop::main().advance(duration); }, DevicePosition()};
  std::shared_ptr<Answers> answers = std::make_shared<Answers>();
};

// A title picks button 1 and "0" picks button 0, giving {1, 0}. "2" matches no index and no title,
// so the refusal lists every button with its index.
TEST_F(ConsoleSessionTest, PressesTheTopAlertsButtonByTitleOrIndex) {
  showAlert();
  run("alert 点击拨打电话");
  showAlert();
  run("alert 0");
  EXPECT_EQ(answers->pressed, (std::vector<int>{1, 0}));
  EXPECT_TRUE(AlertView::visibleAlerts().empty());

  showAlert();
  EXPECT_EQ(refusal([&] { run("alert 稍后"); }),
            "the alert has no button \"稍后\"; its buttons: [0] 取消 [1] 点击拨打电话");
  EXPECT_EQ(refusal([&] { run("alert 2"); }), "the alert has no button \"2\"; its buttons: [0] 取消 [1] 点击拨打电话");
}

// The actions are added in the order 稍后跟新 then 立即更新, so "alert 0" picks 稍后跟新. Answering by title
// and then by index gives {立即更新, 稍后跟新}.
TEST_F(ConsoleSessionTest, AnswersAPresentedAlertByTitleOrIndex) {
  auto send = add<Button>({10, 80, 100, 30}, "send");
  std::vector<std::string> chosen;
  const auto present = [&] {
    auto update = std::make_shared<AlertController>("版本更新", "有新版本了", AlertControllerStyle::Alert);
    for (const char* title : {"稍后跟新", "立即更新"})
      update->addAction({title, AlertActionStyle::Default, [&](const AlertAction& a) { chosen.push_back(a.title); }});
    screen->presentViewController(update, false);
    // Lets the presentation finish before any command looks at the screen.
    RunLoop::main().runUntilIdle();
  };
  present();
  EXPECT_EQ(refusal([&] { run("tap send"); }),
            "the tap on send reached nothing (an alert holds the screen: answer it with alert B)");
  run("alert 立即更新");
  present();
  run("alert 0");
  EXPECT_EQ(chosen, (std::vector<std::string>{"立即更新", "稍后跟新"}));
  // Answering an action also dismisses the controller.
  EXPECT_EQ(screen->presentedViewController(), nullptr);
}

// Each refused tap names the first obstacle found. taps stays at 1 throughout, which shows that no
// refused tap fired the button's action.
TEST_F(ConsoleSessionTest, SaysWhyAPersonsActionReachedNothing) {
  int taps = 0;
  auto send = add<Button>({10, 80, 100, 30}, "send");
  send->addTargetActionForControlEvents([&](Control&) { ++taps; }, ControlEventTouchUpInside);
  add<Label>({10, 40, 100, 30}, "caption")->text = "标题";

  showAlert();
  EXPECT_EQ(refusal([&] { run("tap send"); }),
            "the tap on send reached nothing (an alert holds the screen: answer it with alert B)");
  run("alert 取消");
  run("tap send");
  EXPECT_EQ(taps, 1);

  send->enabled = false;
  EXPECT_EQ(refusal([&] { run("tap send"); }), "the tap on send reached nothing (send is disabled)");
  // enabled is still false here, yet the touch reason wins, so a view's userInteractionEnabled is
  // checked before a control's enabled.
  send->userInteractionEnabled = false;
  EXPECT_EQ(refusal([&] { run("tap send"); }), "the tap on send reached nothing (send takes no touches now)");
  send->enabled = true;
  send->userInteractionEnabled = true;
  screen->view()->userInteractionEnabled = false;
  EXPECT_EQ(refusal([&] { run("tap send"); }), "the tap on send reached nothing (the screen takes no touches now)");
  screen->view()->userInteractionEnabled = true;
  EXPECT_EQ(taps, 1);

  EXPECT_EQ(refusal([&] { run("type caption 你好"); }), "caption is a label, not a text field or text view");
  EXPECT_EQ(refusal([&] { run("swipe right"); }), "nothing on the screen answers a swipe right");
  EXPECT_EQ(refusal([&] { run("back"); }), "no navigation bar is shown");
  EXPECT_EQ(refusal([&] { run("alert 0"); }), "no alert is shown");
}

// "type" offers the delegate each key on its own, while "paste" offers the whole text at once.
TEST_F(ConsoleSessionTest, TypesKeyByKeyAndClearsWithOrWithoutAClearButton) {
  class DigitsOnly : public TextFieldDelegate {
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, TextRange,
                                                                 const std::string& text) override {
      return text.find_first_not_of("0123456789") == std::string::npos;
    }
  };
  const auto digitsOnly = std::make_shared<DigitsOnly>();
  auto phone = add<TextField>({10, 80, 300, 30}, "phoneNumber");
  phone->delegate = digitsOnly;
  auto address = add<TextField>({10, 120, 300, 30}, "Address");
  address->clearButtonMode = ClearButtonMode::WhileEditing;

  run("type phoneNumber 138a0013");
  // 138a0013 loses only the 'a', giving 1380013.
  EXPECT_EQ(phone->text, "1380013");  // each key asked on its own: only the letter is refused
  run("paste phoneNumber 8000 1");
  // "8000 1" holds a space, so the delegate refuses the single paste and the text is left as it
  // was.
  EXPECT_EQ(phone->text, "1380013");  // one paste, refused whole
  run("clear phoneNumber");
  EXPECT_EQ(phone->text, "");

  run("type Address 北京 东城");
  // Typing leaves the field editing, which is when a WhileEditing clear button is shown. "clear"
  // must empty the field with or without such a button.
  EXPECT_TRUE(address->isEditing());
  run("clear Address");
  EXPECT_EQ(address->text, "");
}

// An answer is refused before any payment waits. Once one waits, an unknown answer is refused and
// the payment stays pending. With no answer at all, the line fails at parsing.
TEST_F(ConsoleSessionTest, APaymentAnswerNeedsAWaitingPaymentAndAKnownAnswer) {
  EXPECT_EQ(refusal([&] { run("payment approve"); }), "no payment waits in the payment app: pay in the app first");
  PaymentKit::shared().payOrder("out_trade_no=\"1\"", "Movira", nullptr);
  EXPECT_EQ(refusal([&] { run("payment maybe"); }), "payment takes approve, cancel or fail, not \"maybe\"");
  EXPECT_TRUE(PaymentApp::shared().pending()) << "a wrong answer leaves the payment waiting";
  EXPECT_THROW(CommandParser::parse("payment"), CommandError);
}

// The timer is due at 5 s: 4.5 s leaves it waiting, and the next 0.5 s reaches exactly 5 s, which
// fires it once.
TEST_F(ConsoleSessionTest, WaitMovesTheClockAndRunsWhatFallsDue) {
  int fired = 0;
  Timer::scheduled(Seconds(5), false, [&] { ++fired; });
  run("wait 4.5");
  EXPECT_EQ(fired, 0);
  run("wait 0.5");
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(refusal([&] { run("wait soon"); }), "the time \"soon\" is not a number");
  EXPECT_EQ(refusal([&] { run("wait -1"); }), "time does not run backwards");
}

TEST_F(ConsoleSessionTest, TheDeviceStaysWhereItWasLocatedUntilLocatingFails) {
  const auto listener = std::make_shared<Listener>();
  LocationSimulator::shared().startListening(listener);
  run("locate 39.9 116.4 北京市东城区");
  // The fix itself, then one more as the session hands the position on after the command.
  ASSERT_EQ(listener->fixes.size(), 2u);  // the fix, and the position handed on after the command
  EXPECT_EQ(LocationSimulator::shared().addressFor({39.9, 116.4}), "北京市东城区");

  run("show");
  // Each later command hands the last position on again: "show" makes a third fix.
  EXPECT_EQ(listener->fixes.size(), 3u);
  run("locate-fail");
  run("show");
  EXPECT_EQ(listener->failures, 1);
  // After locate-fail, commands hand on no position, so the count stays at 3.
  EXPECT_EQ(listener->fixes.size(), 3u);
  EXPECT_EQ(refusal([&] { run("locate 91 0"); }), "a position lies within latitude -90..90 and longitude -180..180");
}

// Picture files come from the test support helper. The reader has interleaved 2 of 5 turned off,
// so the Code 128 picture is read and the interleaved 2 of 5 one is not. Files that are missing or
// are folders are refused before the reader sees them.
TEST_F(ConsoleSessionTest, CameraShowsAPictureToTheRunningReaderAndSaysWhatItRead) {
  const auto code = testsupport::barcodePicture("code.png", {{testsupport::Symbology::Code128, "SF123"}});
  EXPECT_EQ(refusal([&] { run("camera " + code.string()); }), "no barcode reader is running: the camera is off");

  const auto reader = std::make_shared<ZBarReaderViewController>();
  reader->scanner().setSymbologyConfigTo(kZBarI25, kZBarCfgEnable, 0);
  screen->presentViewController(reader, true);
  // The drawing must show the presented reader with its camera on before pictures are sent to it.
  EXPECT_NE(ScreenDrawer::draw(window).find("presented ZBarReaderViewController\n  readerView readerView camera on"),
            std::string::npos)
      << ScreenDrawer::draw(window);
  EXPECT_EQ(run("camera " + code.string()).message, "the reader read CODE-128 \"SF123\"");
  const auto unread = testsupport::barcodePicture("i25.png", {{testsupport::Symbology::Interleaved2Of5, "1234567890"}});
  EXPECT_EQ(run("camera " + unread.string()).message, "the reader found no code it reads in the picture");
  EXPECT_EQ(refusal([&] { run("camera /no/such/picture.png"); }), "there is no picture file /no/such/picture.png");
  const std::string folder = (code.parent_path() / "..").string();
  EXPECT_EQ(refusal([&] { run("camera " + folder); }), folder + " is a folder, not a picture file");
}

}  // namespace
}  // namespace movira::consoletest
