/*
 * Runs the waybill screen. It opens the full-screen reader once the screen is shown, takes the
 * number from either reader or from typing, and uploads it with the order id received under
 * "ordID". The answer becomes an alert whose confirming button goes back or restarts the embedded
 * reader. The wait overlay covers the upload from its start until the answer arrives on the main
 * thread.
 */
#include "orders/ZBarViewController.h"

#include <string_view>
#include <utility>

#include "backend/BrekkoApi.h"
#include "backend/FormBody.h"
#include "backend/KeyedText.h"
#include "backend/ScreenChrome.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/WhileAlive.h"

namespace movira {

namespace {

// Web addresses are no waybill numbers; the test is case-sensitive.
constexpr std::string_view kWebPrefix = "http";
constexpr const char* kTitle = "温馨提示！";

}  // namespace

// Only "ordID" is taken here, read with keyedText; every other key goes to the base screen.
void ZBarViewController::setValueForKey(const std::string& key, const std::any& value) {
  if (key == "ordID") {
    ordID = keyedText(key, value);
  } else {
    ViewController::setValueForKey(key, value);
  }
}

void ZBarViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // The screen is not on screen while its view loads, and only a screen on screen can
  // present: the reader opens as soon as the push has put it there.
  platform::performOnMainThread(platform::whileAlive(
      std::static_pointer_cast<ZBarViewController>(shared_from_this()), &ZBarViewController::SaoMaioActionPress));
  ScreenChrome::of(ScreenKind::ZBarViewController).install(*this, &ZBarViewController::doRight);
  wait = WaitView::centredIn(view()->frame.size());
  wait->reloadLable->adjustsFontSizeToFitWidth = true;
  wait->reloadLable->text = "正在上传。。。";
}

void ZBarViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::ZBarViewController).screenWillAppear(*this);
}

void ZBarViewController::SaoMaioActionPress() { openReader(); }

void ZBarViewController::doRight() { popScreen(*this); }

void ZBarViewController::doUpLoad() {
  const std::string number = saoMiaoTextFeild->text;
  // A number beginning with "http" is dropped without a message; an empty field is not stopped and
  // goes out as it is.
  if (number.starts_with(kWebPrefix)) return;
  wait->showIn(*view());
  // The upload holds the screen until its outcome has been told on the main thread, where
  // the worker lets it go.
  auto self = std::static_pointer_cast<ZBarViewController>(shared_from_this());
  // The body carries the number as "CouNum" and the order as "id".
  platform::Thread::detachNew([screen = std::move(self), body = formBody({{"CouNum", number}, {"id", ordID}})]() mutable {
    const auto result = BrekkoApi::ChongZai().DoUpLoadCourierNumber(body);
    // Waiting here keeps the worker's hold on the screen until returnString has run.
    platform::performOnMainThreadAndWait([&] { screen->returnString(result); });
    platform::releaseOnMainThread(std::move(screen));
  });
}

void ZBarViewController::returnString(const std::optional<Json>& result) {
  wait->hide();
  // Only a JSON string equal to "ok" counts as success; no answer, another string or any other
  // type shows the failure alert.
  if (result && result->is_string() && *result == "ok") {
    showOutcome(kUploadedAlert, "上传成功!是否返回？");
  } else {
    showOutcome(kFailedAlert, "上传失败!是否重新扫描？");
  }
}

void ZBarViewController::showOutcome(int tag, const char* message) {
  auto alert = std::make_shared<platform::AlertView>(
      kTitle, message, std::static_pointer_cast<platform::AlertViewDelegate>(
                           std::static_pointer_cast<ZBarViewController>(shared_from_this())),
      "取消", std::vector<std::string>{"确定"});
  alert->tag = tag;
  alert->show();
}

void ZBarViewController::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
  // Index 0 is "取消", which only closes the alert; "确定" is index 1.
  if (buttonIndex != 1) return;
  if (alertView.tag == kUploadedAlert) {
    popScreen(*this);
  } else if (alertView.tag == kFailedAlert) {
    zBarView->start();
  }
}

void ZBarViewController::readerViewDidReadSymbolsFromImage(platform::ZBarReaderView& readerView,
                                                           const std::vector<platform::ZBarSymbol>& symbols) {
  // No symbols give an empty candidate, which stops the reader and empties the field.
  const std::string candidate = symbols.empty() ? std::string() : symbols.front().data;
  if (candidate.starts_with(kWebPrefix)) {
    // This alert has no delegate and the reader keeps running, so the next code read is tried as
    // well.
    std::make_shared<platform::AlertView>(kTitle, "请扫描条形码！", std::weak_ptr<platform::AlertViewDelegate>{}, "取消",
                                          std::vector<std::string>{"确定"})
        ->show();
    return;
  }
  readerView.stop();
  saoMiaoTextFeild->text = candidate;
}

}  // namespace movira
