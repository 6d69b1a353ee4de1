#include "platform/services/ZBarReaderView.h"

namespace platform {

void ZBarReaderView::start() {
  Camera::shared().startCapture(std::dynamic_pointer_cast<CameraReader>(shared_from_this()));
}

void ZBarReaderView::stop() { Camera::shared().stopCapture(*this); }

std::vector<ZBarSymbol> ZBarReaderView::cameraDidCapture(const CameraFrame& frame) {
  auto symbols = scanner_.scanImage(frame);
  if (symbols.empty()) return symbols;
  // The delegate may stop or release this view; the frame's codes stay answered.
  const auto self = shared_from_this();
  if (const auto delegate = readerDelegate.lock()) delegate->readerViewDidReadSymbolsFromImage(*this, symbols);
  return symbols;
}

}  // namespace platform
