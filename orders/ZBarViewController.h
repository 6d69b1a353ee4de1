#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Types.h"
#include "backend/WaitView.h"
#include "orders/ZBarOverlay.h"
#include "platform/services/ZBarReaderView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace movira {

// Attaches a parcel's waybill number to an order: the full-screen reader opens at once,
// the number lands in the field, and the upload button sends it to the back end on a
// worker thread. Its outcome is told in an alert that offers to go back (after success) or
// to scan again with the embedded reader (after failure).
class ZBarViewController : public platform::ViewController,
                           public ZBarOverlayHost,
                           public platform::ZBarReaderViewDelegate,
                           public platform::AlertViewDelegate {
 public:
  static constexpr int kUploadedAlert = 101;
  static constexpr int kFailedAlert = 102;

  // Handed over by the order list under this key before the screen shows.
  Text ordID;

  // Outlets of the scene.
  std::shared_ptr<platform::TextField> saoMiaoTextFeild;
  std::shared_ptr<platform::ZBarReaderView> zBarView;

  // The scene (ZBarScene.cpp): builds the views and connects the outlets and actions.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setValueForKey(const std::string& key, const std::any& value) override;

  void SaoMaioActionPress();
  void doRight();
  void doUpLoad();
  // The end of an upload, on the main thread: the back end's "result", or nothing.
  void returnString(const std::optional<Json>& result);

  void readerViewDidReadSymbolsFromImage(platform::ZBarReaderView& readerView,
                                         const std::vector<platform::ZBarSymbol>& symbols) override;
  void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

 protected:
  platform::ViewController& readerHost() override { return *this; }
  platform::TextField& readerField() override { return *saoMiaoTextFeild; }

 private:
  void showOutcome(int tag, const char* message);

  std::shared_ptr<WaitView> wait;
};

}  // namespace movira
