#pragma once

#include <memory>
#include <vector>

#include "platform/services/Camera.h"
#include "platform/services/ZBarImageScanner.h"
#include "platform/ui/View.h"

namespace platform {

class ZBarReaderView;

class ZBarReaderViewDelegate {
 public:
  virtual ~ZBarReaderViewDelegate() = default;
  virtual void readerViewDidReadSymbolsFromImage(ZBarReaderView& readerView, const std::vector<ZBarSymbol>& symbols) = 0;
};

// A camera preview inside a screen that reads codes while it runs. A frame with at least
// one readable code is reported to the delegate; a frame without is not. Main thread only.
class ZBarReaderView : public View, public CameraReader {
 public:
  explicit ZBarReaderView(const Rect& frame = {}) : View(frame) {}

  std::string kind() const override { return "readerView"; }

  std::weak_ptr<ZBarReaderViewDelegate> readerDelegate;
  ZBarImageScanner& scanner() { return scanner_; }

  void start();
  void stop();
  bool isRunning() const { return Camera::shared().isCapturing(*this); }

  std::vector<ZBarSymbol> cameraDidCapture(const CameraFrame& frame) override;

 private:
  ZBarImageScanner scanner_;
};

}  // namespace platform
