/*
 * Builds and presents the camera reader with its own controls swapped for an overlay, and writes
 * the first code read into the host's field. openReader makes the host the reader's delegate and
 * lays on the overlay before presenting, so the reader's own controls are never shown. The
 * delegate call then fills the field and closes the reader, and the overlay's cancel button only
 * closes it.
 */
#include "orders/ZBarOverlay.h"

#include <memory>

#include "backend/TitledButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"

namespace movira {

namespace {

using platform::Color;
using platform::Rect;

constexpr double kBandAlpha = 0.3;
constexpr double kCancelAlpha = 0.4;

// One of the four half-transparent black bands that darken everything outside the scan window.
std::shared_ptr<platform::View> band(const char* identifier, const Rect& frame) {
  auto view = std::make_shared<platform::View>(frame);
  view->identifier = identifier;
  view->backgroundColor = Color::black();
  view->alpha = kBandAlpha;
  return view;
}

}  // namespace

void ZBarOverlayHost::openReader() {
  auto reader = std::make_shared<platform::ZBarReaderViewController>();
  // The host screen receives the readings through its reader-delegate base; a host that is not one
  // leaves the delegate empty.
  reader->readerDelegate = std::dynamic_pointer_cast<ZBarReaderDelegate>(readerHost().shared_from_this());
  reader->supportedOrientationsMask = platform::ZBarReaderViewController::kAllOrientations;
  setOverlayPickerView(*reader);
  reader->scanner().setSymbologyConfigTo(platform::kZBarI25, platform::kZBarCfgEnable, 0);
  readerHost().presentViewController(reader, true);
}

void ZBarOverlayHost::setOverlayPickerView(platform::ZBarReaderViewController& reader) {
  const auto readerView = reader.view();
  // Only the children of the reader view's direct subviews are searched: buttons among them are
  // removed, toolbars hidden and removed.
  for (const auto& child : readerView->subviews()) {
    // Copies: removing changes the list being walked.
    const auto inner = child->subviews();
    for (const auto& view : inner) {
      if (std::dynamic_pointer_cast<platform::Button>(view)) view->removeFromSuperview();
    }
    const auto remaining = child->subviews();
    for (const auto& view : remaining) {
      if (!std::dynamic_pointer_cast<platform::Toolbar>(view)) continue;
      view->hidden = true;
      view->removeFromSuperview();
    }
  }

  // The line sits at y 220, halfway down the window the bands leave open from 80 to 360, and spans
  // x 40 to 280 inside its 20 to 300.
  auto line = std::make_shared<platform::View>(Rect{40, 220, 240, 1});
  line->identifier = "scanLine";
  line->backgroundColor = Color::red();
  readerView->addSubview(line);

  auto top = band("topBand", {0, 0, 320, 80});
  auto hint = std::make_shared<platform::Label>(Rect{15, 20, 290, 50});
  hint->identifier = "hint";
  hint->text = "将二维码图像置于矩形方框内，离手机摄像头10CM左右，系统会自动识别。";
  hint->numberOfLines = 2;
  hint->textColor = Color::white();
  hint->backgroundColor = Color::clear();
  top->addSubview(hint);
  readerView->addSubview(top);
  // The side bands are 20 wide over y 80 to 360, which leaves the open window 280 by 280.
  readerView->addSubview(band("leftBand", {0, 80, 20, 280}));
  readerView->addSubview(band("rightBand", {300, 80, 20, 280}));
  readerView->addSubview(band("bottomBand", {0, 360, 320, 120}));

  auto cancel = titledButton("cancelButton", "取消", {20, 390, 280, 40});
  cancel->titleLabel()->font = platform::Font::boldSystemFont(20);
  cancel->alpha = kCancelAlpha;
  const std::weak_ptr<platform::ViewController> host = readerHost().shared_from_this();
  cancel->addTargetActionForControlEvents(
      [host, this](platform::Control&) {
        // Dismisses only while the host screen still exists, and the weak reference keeps the
        // button from owning the host.
        if (host.lock()) dismissOverlayView();
      },
      platform::ControlEventTouchUpInside);
  readerView->addSubview(cancel);
}

void ZBarOverlayHost::dismissOverlayView() { readerHost().dismissViewControllerAnimated(true); }

void ZBarOverlayHost::imagePickerControllerDidFinishPickingMediaWithInfo(platform::ZBarReaderViewController& reader,
                                                                         const platform::ZBarReaderInfo& info) {
  // An empty result list clears the field.
  readerField().text = info.results.empty() ? std::string() : info.results.front().data;
  reader.dismissViewControllerAnimated(true);
}

}  // namespace movira
