/*
 * Lays out the waybill scan screen in code and registers it. loadView stacks the number field, the
 * upload and scan buttons and a 280-point square embedded reader under the bars. It connects both
 * buttons and the reader's delegate to this screen and does not start the reader.
 * registerZBarScene only adds the screen's factory under kZBarScene.
 */
#include "orders/ZBarScene.h"

#include <memory>

#include "backend/TitledButton.h"
#include "orders/ZBarViewController.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

using platform::Rect;

// Below the navigation bar and the status bar.
constexpr double kTop = 64;

}  // namespace

// The number field with the upload and scan buttons on top; the embedded reader below them
// runs only when the person chose to scan again.
void ZBarViewController::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  // One typed pointer serves both button actions and the reader's delegate.
  auto self = std::static_pointer_cast<ZBarViewController>(shared_from_this());

  saoMiaoTextFeild = std::make_shared<platform::TextField>(Rect{20, kTop + 20, 280, 36});
  saoMiaoTextFeild->identifier = "saoMiaoTextFeild";
  saoMiaoTextFeild->borderStyle = platform::TextBorderStyle::RoundedRect;
  saoMiaoTextFeild->placeholder = "运单号";
  root->addSubview(saoMiaoTextFeild);

  auto upload = titledButton("upLoadButton", "上传", {20, kTop + 70, 130, 40});
  upload->addTargetActionForControlEvents(platform::whileAlive(self, &ZBarViewController::doUpLoad),
                                          platform::ControlEventTouchUpInside);
  auto scan = titledButton("scanButton", "扫描", {170, kTop + 70, 130, 40});
  scan->addTargetActionForControlEvents(platform::whileAlive(self, &ZBarViewController::SaoMaioActionPress),
                                        platform::ControlEventTouchUpInside);
  root->addSubview(upload);
  root->addSubview(scan);

  // With kTop 64 the field sits at 84, the buttons at 134, and the reader spans 194 to 474.
  zBarView = std::make_shared<platform::ZBarReaderView>(Rect{20, kTop + 130, 280, 280});
  zBarView->identifier = "zBarView";
  zBarView->readerDelegate = self;
  // Interleaved 2 of 5 is off here too, as in the full-screen reader.
  zBarView->scanner().setSymbologyConfigTo(platform::kZBarI25, platform::kZBarCfgEnable, 0);
  root->addSubview(zBarView);
  setView(root);
}

void registerZBarScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kZBarScene, [] { return std::make_shared<ZBarViewController>(); });
}

}  // namespace movira
