/*
 * Tests the barcode screen that the order list opens with an order id. The screen presents the
 * reader at once with its own overlay, copies the first code read into the number field, and
 * uploads that field with the id as a form body. Each test points the app at a local test server,
 * registers the scene on a fresh storyboard, and pushes the screen over a plain list controller in
 * a navigation controller. A return shows up as the list on top. Camera::shared().showImageFile
 * feeds a picture to whichever reader is presented.
 */
#include "orders/ZBarViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ReaderOverlay.h"
#include "backend/FormBody.h"
#include "orders/ZBarScene.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/Camera.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "support/BarcodeImages.h"
#include "support/TestHttpServer.h"

namespace movira {
namespace {

using platform::Camera;
using platform::Interaction;
using platform::RunLoop;
using platform::ZBarReaderViewController;
using testsupport::barcodePicture;
using testsupport::Symbology;

// The path the test server answers for uploads.
constexpr const char* kUploadPath = "exp/CouNum.do";

class ZBarViewControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // Set before any screen is made, so the screen's requests go to the test server.
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    registerZBarScene(*board);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }

  // The screen as the order list's segue opens it; the reader is up when this returns.
  std::shared_ptr<ZBarViewController> openScreen() {
    auto screen = std::dynamic_pointer_cast<ZBarViewController>(board->instantiateViewControllerWithIdentifier(kZBarScene));
    // The order id is set by key under "ordID", the key the list hands the scanner.
    screen->setValueForKey("ordID", Text("1001"));
    navigation->pushViewController(screen, true);
    // Running the loop until idle lets the reader be presented when the screen appears.
    RunLoop::main().runUntilIdle();
    return screen;
  }

  std::shared_ptr<ZBarReaderViewController> reader() const {
    // Null when nothing is presented, which the tests use to see that the reader has closed.
    return std::dynamic_pointer_cast<ZBarReaderViewController>(navigation->presentedViewController());
  }

  // The screen with the number in its field and the reader closed.
  std::shared_ptr<ZBarViewController> screenWithNumber(const std::string& number) {
    auto screen = openScreen();
    // The reader's cancel leaves the field untouched, so the number written next is its only text.
    Interaction::tap(*reader()->view()->findByIdentifier("cancelButton"));
    screen->saoMiaoTextFeild->text = number;
    return screen;
  }

  void upload(ZBarViewController& screen) {
    ASSERT_TRUE(Interaction::tap(*screen.view()->findByIdentifier("upLoadButton")));
    // Settles so both the request and the answer's alert have finished.
    ASSERT_TRUE(RunLoop::main().settle());
  }

  static std::shared_ptr<platform::AlertView> topAlert() { return platform::AlertView::topmostAlert(); }

  testsupport::TestHttpServer server;
  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::ViewController> list = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::NavigationController> navigation = platform::NavigationController::withRootViewController(list);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
};

// The reader's delegate is the screen itself, and its tree matches the overlay lines line by line.
TEST_F(ZBarViewControllerTest, OpensTheReaderAtOnceWithTheOverlayInPlaceOfItsOwnControls) {
  const auto screen = openScreen();
  ASSERT_NE(reader(), nullptr);
  EXPECT_EQ(reader()->readerDelegate.lock().get(), static_cast<platform::ZBarReaderDelegate*>(screen.get()));
  EXPECT_EQ(reader()->supportedOrientationsMask, 30u);
  EXPECT_EQ(readertest::readerTree(*reader()), readertest::kReaderWithOverlay);
  // Interleaved 2 of 5 is switched off: the reader sees it and stays.
  Camera::shared().showImageFile(barcodePicture("i25.png", {{Symbology::Interleaved2Of5, "1234567890"}}));
  EXPECT_NE(reader(), nullptr);
  EXPECT_EQ(screen->saoMiaoTextFeild->text, "");

  EXPECT_EQ(screen->navigationItem().titleView()->identifier, "titleLabel");
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

// Builds by hand a button two levels down, a button directly in holder, and two toolbars in a row.
// Overlaying takes out holder's direct button and both toolbars, hides the toolbars, and leaves
// the nested button inside deep.
TEST_F(ZBarViewControllerTest, OverlayRemovesOnlyTheReadersOwnButtonsAndToolbars) {
  const auto screen = openScreen();
  auto fresh = std::make_shared<ZBarReaderViewController>();
  const auto holder = std::make_shared<platform::View>();
  const auto deep = std::make_shared<platform::View>();
  const auto deepButton = platform::Button::buttonWithType(platform::ButtonType::System);
  const auto ownButton = platform::Button::buttonWithType(platform::ButtonType::InfoLight);
  const auto toolbar = std::make_shared<platform::Toolbar>();
  // Side by side once the button has gone.
  const auto secondToolbar = std::make_shared<platform::Toolbar>();
  deep->addSubview(deepButton);
  holder->addSubview(deep);
  holder->addSubview(ownButton);
  holder->addSubview(toolbar);
  holder->addSubview(secondToolbar);
  fresh->view()->addSubview(holder);

  screen->setOverlayPickerView(*fresh);
  EXPECT_EQ(holder->subviews(), (std::vector<std::shared_ptr<platform::View>>{deep}));
  EXPECT_TRUE(toolbar->hidden);
  EXPECT_TRUE(secondToolbar->hidden);
  EXPECT_EQ(deepButton->superview(), deep);
  const auto tree = readertest::readerTree(*fresh);
  // Only the first two lines, the preview and the bottom bar, are compared with the opened
  // reader's tree.
  EXPECT_EQ(std::vector<std::string>(tree.begin(), tree.begin() + 2),
            std::vector<std::string>(readertest::kReaderWithOverlay.begin(), readertest::kReaderWithOverlay.begin() + 2));
}

// With two codes in one picture, the field gets the first one reported and loses "旧".
TEST_F(ZBarViewControllerTest, TheFirstCodeReadReplacesTheFieldAndTheReaderCloses) {
  const auto screen = openScreen();
  screen->saoMiaoTextFeild->text = "旧";
  const auto read = Camera::shared().showImageFile(
      barcodePicture("two.png", {{Symbology::Code128, "ZT100200300"}, {Symbology::Ean13, "690123456789"}}));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(screen->saoMiaoTextFeild->text, read.front().data);
  EXPECT_EQ(reader(), nullptr);

  // A web address reaches the field like any text; an empty report writes an empty text.
  Interaction::tap(*screen->view()->findByIdentifier("scanButton"));
  Camera::shared().showImageFile(barcodePicture("qr.png", {{Symbology::QrCode, "http://movira.example/a"}}));
  EXPECT_EQ(screen->saoMiaoTextFeild->text, "http://movira.example/a");
  Interaction::tap(*screen->view()->findByIdentifier("scanButton"));
  // An empty info report writes an empty text and still closes the reader.
  screen->imagePickerControllerDidFinishPickingMediaWithInfo(*reader(), {});
  EXPECT_EQ(screen->saoMiaoTextFeild->text, "");
  EXPECT_EQ(reader(), nullptr);

  // "取消" closes the reader and leaves the field as it was.
  screen->saoMiaoTextFeild->text = "SF1";
  Interaction::tap(*screen->view()->findByIdentifier("scanButton"));
  ASSERT_TRUE(Interaction::tap(*reader()->view()->findByIdentifier("cancelButton")));
  EXPECT_EQ(reader(), nullptr);
  EXPECT_EQ(screen->saoMiaoTextFeild->text, "SF1");
  // With the reader closed there is nothing for the camera to show to, so it throws.
  EXPECT_THROW(Camera::shared().showImageFile(barcodePicture("c.png", {{Symbology::Code128, "X"}})),
               platform::CameraError);
}

// Values starting with lowercase "http" send nothing and show neither an alert nor a busy panel,
// while "HTTP123" and an empty field are uploaded. Form encoding turns "&", "=", "#", "+", "%"
// into %26, %3D, %23, %2B and %25, so "SF1&id=9#x+%" goes out as "SF1%26id%3D9%23x%2B%25".
TEST_F(ZBarViewControllerTest, UploadsTheNumberAsFormValueAndRefusesWebAddressesSilently) {
  server.reply(kUploadPath, R"({"result":"ok"})");
  for (const char* refused : {"http://movira.example/a", "https", "http"}) {
    SCOPED_TRACE(refused);
    const auto screen = screenWithNumber(refused);
    upload(*screen);
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_EQ(screen->view()->findByIdentifier("activityView"), nullptr);
  }
  EXPECT_TRUE(server.requests().empty());

  for (const char* number : {"SF1&id=9#x+%", "HTTP123", ""}) {
    const auto screen = screenWithNumber(number);
    upload(*screen);
    platform::AlertView::dismissAll();
  }
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].body, "CouNum=SF1%26id%3D9%23x%2B%25&id=1001");
  EXPECT_EQ(requests[0].contentType, kFormContentType);
  EXPECT_EQ(requests[1].body, "CouNum=HTTP123&id=1001");
  EXPECT_EQ(requests[2].body, "CouNum=&id=1001");
}

TEST_F(ZBarViewControllerTest, TellsTheOutcomeAndGoesBackOnlyAfterSuccess) {
  struct Case {
    const char* reply;
    int tag;
    const char* message;
  };
  // Only the exact {"result":"ok"} gives the uploaded alert. "OK", an "err" with a message, a
  // reply without "result" and an empty reply all give the same failed alert.
  const std::vector<Case> cases = {
      {R"({"result":"ok"})", ZBarViewController::kUploadedAlert, "上传成功!是否返回？"},
      {R"({"result":"OK"})", ZBarViewController::kFailedAlert, "上传失败!是否重新扫描？"},
      {R"({"result":"err","msg":"订单不存在"})", ZBarViewController::kFailedAlert, "上传失败!是否重新扫描？"},
      {R"({"msg":"x"})", ZBarViewController::kFailedAlert, "上传失败!是否重新扫描？"},
      {"", ZBarViewController::kFailedAlert, "上传失败!是否重新扫描？"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    server.reply(kUploadPath, c.reply);
    const auto screen = screenWithNumber("SF1");
    upload(*screen);
    const auto alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->tag, c.tag);
    EXPECT_EQ(alert->title, "温馨提示！");
    EXPECT_EQ(alert->message, c.message);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
    EXPECT_EQ(screen->view()->findByIdentifier("activityView"), nullptr);
    // "取消" leaves the screen as it is, the number still in the field.
    alert->pressButton(0);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_EQ(screen->saoMiaoTextFeild->text, "SF1");
    EXPECT_FALSE(screen->zBarView->isRunning());
    navigation->popViewControllerAnimated(false);
  }

  const auto screen = screenWithNumber("SF1");
  server.reply(kUploadPath, R"({"result":"ok"})");
  // The busy panel stays up until the outcome is told on the main thread, which has not
  // turned since the tap.
  ASSERT_TRUE(Interaction::tap(*screen->view()->findByIdentifier("upLoadButton")));
  const auto panel = std::dynamic_pointer_cast<WaitView>(screen->view()->subviews().back());
  ASSERT_NE(panel, nullptr);
  // 105 and 229 centre a 110 by 110 panel on a 320 by 568 screen: (320 − 110) / 2 and (568 − 110)
  // / 2.
  EXPECT_EQ(panel->frame, (platform::Rect{105, 229, 110, 110}));
  EXPECT_EQ(panel->reloadLable->text, "正在上传。。。");
  EXPECT_TRUE(panel->activityView->isAnimating());
  ASSERT_TRUE(RunLoop::main().settle());
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_FALSE(panel->activityView->isAnimating());
  // After success, button 1 goes back to the list.
  topAlert()->pressButton(1);
  EXPECT_EQ(navigation->topViewController(), list);
}

// After a failed upload, "确定" restarts scanning. A web address then raises a plain alert with tag
// 0 and no delegate, and scanning goes on with the field unchanged. A Code 128 barcode stops
// scanning and fills the field.
TEST_F(ZBarViewControllerTest, ScanningAgainRefusesWebAddressesAndStopsAtABarcode) {
  server.reply(kUploadPath, R"({"result":"err"})");
  const auto screen = screenWithNumber("SF1");
  upload(*screen);
  topAlert()->pressButton(1);
  ASSERT_TRUE(screen->zBarView->isRunning());

  Camera::shared().showImageFile(barcodePicture("qr.png", {{Symbology::QrCode, "http://movira.example/a"}}));
  const auto refusal = topAlert();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->title, "温馨提示！");
  EXPECT_EQ(refusal->message, "请扫描条形码！");
  EXPECT_EQ(refusal->tag, 0);
  EXPECT_EQ(refusal->delegate.lock(), nullptr);
  EXPECT_EQ(refusal->numberOfButtons(), 2);
  EXPECT_TRUE(screen->zBarView->isRunning());
  EXPECT_EQ(screen->saoMiaoTextFeild->text, "SF1");
  refusal->pressButton(1);

  Camera::shared().showImageFile(barcodePicture("code.png", {{Symbology::Code128, "YT20261212"}}));
  EXPECT_FALSE(screen->zBarView->isRunning());
  EXPECT_EQ(screen->saoMiaoTextFeild->text, "YT20261212");
}

}  // namespace
}  // namespace movira
