#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services/MapTypes.h"
#include "platform/ui/View.h"

namespace platform {

class MapView;

// A call-out container built around the app's own view, shown in place of the standard bubble.
class ActionPaopaoView : public View {
 public:
  // As big as the custom view, which it holds at its origin.
  static std::shared_ptr<ActionPaopaoView> initWithCustomView(std::shared_ptr<View> customView);

  std::string kind() const override { return "paopaoView"; }

  const std::shared_ptr<View>& customView() const { return custom_; }

 private:
  explicit ActionPaopaoView(std::shared_ptr<View> customView);
  std::shared_ptr<View> custom_;
};

// The view of one annotation: its picture at the annotation's place on the map and, while
// it is selected, its call-out above it. A tap selects it. Views are handed out again by
// reuse identifier once their annotation has left the map, keeping whatever they were set to.
class AnnotationView : public View {
 public:
  static constexpr Size kSize{24, 36};

  std::string kind() const override { return "annotationView"; }

  std::shared_ptr<PointAnnotation> annotation;
  const std::string reuseIdentifier;
  std::optional<std::string> image;
  bool canShowCallout = true;
  // The custom call-out; without one the standard bubble shows the annotation's title and
  // subtitle, when it has a title.
  std::shared_ptr<ActionPaopaoView> paopaoView;

  bool isSelected() const { return selected_; }
  void setSelected(bool selected, bool animated);
  // The call-out on the map now, if any.
  const std::shared_ptr<View>& calloutView() const { return callout_; }

 protected:
  AnnotationView(std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier);
  // Lets a tap select the view's annotation; run once the view is held.
  void acceptTaps();

 private:
  friend class MapView;
  std::shared_ptr<View> standardBubble() const;

  std::weak_ptr<MapView> map_;
  bool selected_ = false;
  std::shared_ptr<View> callout_;
};

enum class PinColor { Red, Green, Purple };

class PinAnnotationView : public AnnotationView {
 public:
  static std::shared_ptr<PinAnnotationView> initWithAnnotationReuseIdentifier(
      std::shared_ptr<PointAnnotation> annotation, std::string reuseIdentifier);

  std::string kind() const override { return "pinAnnotationView"; }

  PinColor pinColor = PinColor::Red;
  bool animatesDrop = false;

 private:
  using AnnotationView::AnnotationView;
};

}  // namespace platform
