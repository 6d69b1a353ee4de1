#pragma once

#include <memory>

#include "backend/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace movira {

// Who opens the courier page when a courier's avatar is tapped.
class PaopaoViewBtnDelegate {
 public:
  virtual ~PaopaoViewBtnDelegate() = default;
  virtual void btnWithCourieTelCourieNameAndCourieCompay(const Text& tel, const Text& name, const Text& company) = 0;
};

// A courier's call-out on the map: avatar, name and company, and the phone number kept hidden.
class XYZPaopaoView : public platform::View {
 public:
  static std::shared_ptr<XYZPaopaoView> initWithFrame(const platform::Rect& frame);

  std::shared_ptr<platform::Button> paopaoImage;
  std::shared_ptr<platform::Label> empName;
  std::shared_ptr<platform::Label> empTel;
  std::shared_ptr<platform::Label> company;
  std::weak_ptr<PaopaoViewBtnDelegate> delegate;

  // The avatar's action: hands the courier's phone number, name and company to the delegate.
  void buPress(platform::Control& sender);

 private:
  explicit XYZPaopaoView(const platform::Rect& frame) : platform::View(frame) {}
};

}  // namespace movira
