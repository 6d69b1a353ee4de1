/*
 * Builds the views that mark annotations on a map and their call-outs. The factory methods
 * construct a view, then wire taps once it is held by a shared pointer. A tap selects the
 * annotation through the map the view points to weakly. setSelected swaps the call-out: it removes
 * the old one, then adds either the custom paopaoView or a standard bubble built from the title
 * and subtitle, placed just above the pin.
 */
#include "platform/services/AnnotationView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/MapView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr double kBubbleWidth = 160;
constexpr double kBubbleLine = 20;
constexpr double kBubblePadding = 6;

// One centred row of text across the bubble, inset by the padding on both sides: 160 - 2 * 6 = 148
// wide and 20 high, at height y.
std::shared_ptr<Label> bubbleLine(const std::string& identifier, const std::optional<std::string>& text,
                                  const Font& font, double y) {
  auto label = std::make_shared<Label>(Rect{kBubblePadding, y, kBubbleWidth - 2 * kBubblePadding, kBubbleLine});
  label->identifier = identifier;
  label->text = text;
  label->font = font;
  label->textAlignment = TextAlignment::Center;
  return label;
}

}  // namespace

ActionPaopaoView::ActionPaopaoView(std::shared_ptr<View> customView)
    : View(Rect{0, 0, customView->frame.width, customView->frame.height}), custom_(std::move(customView)) {}

std::shared_ptr<ActionPaopaoView> ActionPaopaoView::initWithCustomView(std::shared_ptr<View> customView) {
  // The constructor is private, so make_shared cannot reach it and the view is created with new.
  std::shared_ptr<ActionPaopaoView> container(new ActionPaopaoView(std::move(customView)));
  // The custom view is moved to the container's origin, so the container's frame, which is the
  // custom view's size, covers it exactly.
  container->custom_->frame.x = 0;
  container->custom_->frame.y = 0;
  container->addSubview(container->custom_);
  return container;
}

AnnotationView::AnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier)
    : View(Rect{0, 0, kSize.width, kSize.height}),
      annotation(std::move(annotation)),
      reuseIdentifier(std::move(reuseIdentifier)) {}

void AnnotationView::acceptTaps() {
  // The lambda captures nothing and finds its view through the recognizer, so the recognizer keeps
  // no owning reference back to the view. Without a live map or an annotation, a tap does nothing.
  addGestureRecognizer(std::make_shared<TapGestureRecognizer>([](GestureRecognizer& recognizer) {
    auto view = std::dynamic_pointer_cast<AnnotationView>(recognizer.view());
    if (!view) return;
    if (auto map = view->map_.lock(); map && view->annotation) map->selectAnnotation(view->annotation, true);
  }));
}

void AnnotationView::setSelected(bool selected, bool /*animated*/) {
  assertMainThread();
  // Setting the same state again changes nothing, so the call-out is not rebuilt.
  if (selected == selected_) return;
  selected_ = selected;
  // The old call-out always goes first, so deselecting leaves none on the map.
  if (callout_) callout_->removeFromSuperview();
  callout_ = nullptr;
  if (!selected || !canShowCallout) return;
  callout_ = paopaoView ? std::static_pointer_cast<View>(paopaoView) : standardBubble();
  // The standard bubble is null when the annotation has no title.
  if (!callout_) return;
  // Centred over the pin, its lower edge on the pin's top.
  callout_->frame.x = (frame.width - callout_->frame.width) / 2;
  // For a one-line bubble 32 high and 160 wide over the 24-wide pin: x = (24 - 160) / 2 = -68 and
  // y = -32.
  callout_->frame.y = -callout_->frame.height;
  addSubview(callout_);
}

std::shared_ptr<View> AnnotationView::standardBubble() const {
  if (!annotation || !annotation->title || annotation->title->empty()) return nullptr;
  const bool twoLines = annotation->subtitle && !annotation->subtitle->empty();
  // Height is the lines plus padding above and below: 20 + 12 = 32 for one line, 52 for two.
  auto bubble = std::make_shared<View>(Rect{0, 0, kBubbleWidth, kBubbleLine * (twoLines ? 2 : 1) + 2 * kBubblePadding});
  bubble->identifier = "calloutBubble";
  bubble->backgroundColor = Color::white();
  bubble->layer.cornerRadius = 6;
  bubble->addSubview(bubbleLine("calloutTitle", annotation->title, Font::boldSystemFont(15), kBubblePadding));
  if (twoLines) {
    bubble->addSubview(
        bubbleLine("calloutSubtitle", annotation->subtitle, Font::systemFont(12), kBubblePadding + kBubbleLine));
  }
  return bubble;
}

std::shared_ptr<PinAnnotationView> PinAnnotationView::initWithAnnotationReuseIdentifier(
    std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier) {
  std::shared_ptr<PinAnnotationView> view(new PinAnnotationView(std::move(annotation), std::move(reuseIdentifier)));
  // Taps are wired only after the view is owned, as acceptTaps requires.
  view->acceptTaps();
  return view;
}

}  // namespace platform
