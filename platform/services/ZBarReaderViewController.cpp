/*
 * Builds the full-screen reader and turns the preview's reads and the cancel press into calls on
 * the reader's delegate. The view is a black root holding the camera preview and a bottom strip
 * with a cancel toolbar. Capture starts once the view has appeared and stops before it disappears.
 * Each frame with codes becomes one imagePickerControllerDidFinishPickingMediaWithInfo call.
 * Cancel goes to the delegate, or dismisses the reader when no delegate is alive.
 */
#include "platform/services/ZBarReaderViewController.h"

#include "platform/foundation/WhileAlive.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"

namespace platform {

namespace {
constexpr double kControlsHeight = 54;
}  // namespace

void ZBarReaderDelegate::imagePickerControllerDidCancel(ZBarReaderViewController& reader) {
  reader.dismissViewControllerAnimated(true);
}

ZBarImageScanner& ZBarReaderViewController::scanner() { return readerView_->scanner(); }

std::shared_ptr<ZBarReaderView> ZBarReaderViewController::readerView() {
  // Asks for the view first, so the preview handed out has been through loadView and is wired to
  // this controller.
  view();
  return readerView_;
}

void ZBarReaderViewController::loadView() {
  const Rect screen = Screen::main().bounds();
  auto root = std::make_shared<View>(screen);
  root->backgroundColor = Color::black();
  readerView_->frame = screen;
  readerView_->identifier = "readerView";
  // The preview holds this controller only weakly, so it does not keep the controller alive;
  // shared_from_this needs the controller to be owned by a shared_ptr.
  readerView_->readerDelegate =
      std::static_pointer_cast<ZBarReaderViewController>(shared_from_this());
  root->addSubview(readerView_);

  // The strip hugs the bottom edge: on a 320 by 480 screen it spans y 426 to 480 at full width.
  auto controls = std::make_shared<View>(Rect{0, screen.height - kControlsHeight, screen.width, kControlsHeight});
  auto toolbar = std::make_shared<Toolbar>(controls->bounds());
  toolbar->identifier = "readerControls";
  toolbar->barStyle = BarStyle::Black;
  auto self = std::static_pointer_cast<ZBarReaderViewController>(shared_from_this());
  toolbar->setItems({BarButtonItem::withSystemItem(BarButtonSystemItem::Cancel,
                                                   whileAlive(self, &ZBarReaderViewController::cancel))});
  controls->addSubview(toolbar);
  root->addSubview(controls);
  setView(root);
}

void ZBarReaderViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  readerView_->start();
}

void ZBarReaderViewController::viewWillDisappear(bool animated) {
  // Capture stops before the base class handles the disappearance.
  readerView_->stop();
  ViewController::viewWillDisappear(animated);
}

void ZBarReaderViewController::readerViewDidReadSymbolsFromImage(ZBarReaderView&,
                                                                 const std::vector<ZBarSymbol>& symbols) {
  if (const auto delegate = readerDelegate.lock()) {
    delegate->imagePickerControllerDidFinishPickingMediaWithInfo(*this, ZBarReaderInfo{symbols});
  }
}

void ZBarReaderViewController::cancel() {
  if (const auto delegate = readerDelegate.lock()) {
    delegate->imagePickerControllerDidCancel(*this);
  } else {
    // Without a live delegate the default reaction still applies, so cancel always leaves the
    // screen.
    dismissViewControllerAnimated(true);
  }
}

}  // namespace platform
