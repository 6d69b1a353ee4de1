#pragma once

#include <memory>
#include <vector>

#include "platform/services/ZBarReaderView.h"
#include "platform/ui/ViewController.h"

namespace platform {

class ZBarReaderViewController;

// What the reader hands its delegate when it has read: the codes of the frame, in order.
struct ZBarReaderInfo {
  std::vector<ZBarSymbol> results;
};

class ZBarReaderDelegate {
 public:
  virtual ~ZBarReaderDelegate() = default;
  virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ZBarReaderViewController& reader,
                                                                  const ZBarReaderInfo& info) = 0;
  // The reader's own cancel control; by default the reader goes.
  virtual void imagePickerControllerDidCancel(ZBarReaderViewController& reader);
};

// The full-screen camera reader that a screen presents. Its view holds the camera preview
// (readerView), which reads while the reader is on screen, and below it the reader's own
// controls: a toolbar with a cancel item. Main thread only.
class ZBarReaderViewController : public ViewController, public ZBarReaderViewDelegate {
 public:
  // Which way round the reader may turn: all four by default.
  static constexpr unsigned kAllOrientations = 30;

  std::weak_ptr<ZBarReaderDelegate> readerDelegate;
  unsigned supportedOrientationsMask = kAllOrientations;

  ZBarImageScanner& scanner();
  std::shared_ptr<ZBarReaderView> readerView();

  void loadView() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void readerViewDidReadSymbolsFromImage(ZBarReaderView& readerView, const std::vector<ZBarSymbol>& symbols) override;

 private:
  void cancel();

  std::shared_ptr<ZBarReaderView> readerView_ = std::make_shared<ZBarReaderView>();
};

}  // namespace platform
