#pragma once

#include "platform/services/ZBarReaderViewController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace movira {

// The one set-up of the full-screen camera reader, shared by the screens that read a
// waybill number with it: a new reader at every opening, interleaved 2 of 5 off, the
// reader's own controls replaced by the overlay (a red scan line, four dark bands round a
// 280-point scan window, a hint and "取消"), and the first code read written into the host's
// number field. The frames are laid out for a 320 by 480 screen and stay as they are.
class ZBarOverlayHost : public platform::ZBarReaderDelegate {
 public:
  // Takes the reader's own buttons and toolbars away and adds the overlay.
  void setOverlayPickerView(platform::ZBarReaderViewController& reader);
  // "取消": the reader goes; the field keeps its text.
  void dismissOverlayView();

  void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ZBarReaderViewController& reader,
                                                          const platform::ZBarReaderInfo& info) override;

 protected:
  // Makes, configures and presents a new reader over the host screen.
  void openReader();

  virtual platform::ViewController& readerHost() = 0;
  virtual platform::TextField& readerField() = 0;
};

}  // namespace movira
