/*
 * Builds a courier's call-out for the map and passes avatar taps on to a delegate that is held
 * weakly. initWithFrame creates the view and adds a background image. It then makes three labels
 * and the avatar button, wires the button's tap to buPress, and adds them in that order, so the
 * avatar sits on top. buPress reads the labels' text at the moment of the tap, so whoever fills
 * the labels decides what the delegate receives.
 */
#include "sending/XYZPaopaoView.h"

#include "platform/foundation/WhileAlive.h"
#include "platform/ui/ImageView.h"

namespace movira {

namespace {

// Each label gets an identifier, so a test or a lookup can find it by name, and gets a system font
// of the given size.
std::shared_ptr<platform::Label> calloutLabel(const char* identifier, const platform::Rect& frame, double fontSize) {
  auto label = std::make_shared<platform::Label>(frame);
  label->identifier = identifier;
  label->font = platform::Font::systemFont(fontSize);
  return label;
}

}  // namespace

std::shared_ptr<XYZPaopaoView> XYZPaopaoView::initWithFrame(const platform::Rect& frame) {
  std::shared_ptr<XYZPaopaoView> callout(new XYZPaopaoView(frame));
  callout->addSubview(std::make_shared<platform::ImageView>(frame, "paopao.png"));
  callout->empName = calloutLabel("empName", {50, 10, 90, 20}, 20);
  callout->empTel = calloutLabel("empTel", {50, 20, 90, 20}, 13);
  callout->company = calloutLabel("company", {50, 40, 90, 20}, 13);
  callout->paopaoImage = platform::Button::buttonWithType(platform::ButtonType::Custom);
  callout->paopaoImage->frame = {5, 5, 40, 50};
  callout->paopaoImage->identifier = "paopaoImage";
  callout->paopaoImage->setBackgroundImageForState("CouPic1.png", platform::ControlStateNormal);
  // The tap is bound through platform::whileAlive to this call-out's buPress, not to a raw pointer
  // to it.
  callout->paopaoImage->addTargetActionForControlEvents(platform::whileAlive(callout, &XYZPaopaoView::buPress),
                                                        platform::ControlEventTouchUpInside);
  callout->addSubview(callout->empName);
  callout->addSubview(callout->empTel);
  callout->addSubview(callout->company);
  callout->addSubview(callout->paopaoImage);
  return callout;
}

void XYZPaopaoView::buPress(platform::Control& /*sender*/) {
  // If the delegate has gone, a tap does nothing. The arguments go in the order phone, name,
  // company, which matches the delegate's parameters.
  if (auto listener = delegate.lock()) {
    listener->btnWithCourieTelCourieNameAndCourieCompay(empTel->text, empName->text, company->text);
  }
}

}  // namespace movira
