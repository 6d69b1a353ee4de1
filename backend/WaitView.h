#pragma once

#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace movira {

// The busy panel that a screen shows, centred in its view, while it waits.
class WaitView : public platform::View {
 public:
  // The spinner near the top and the caption near the bottom of a panel of this frame.
  static std::shared_ptr<WaitView> initWithFrame(const platform::Rect& frame);

  // Stands in the screen's view with its spinner turning; hide takes it away again.
  void showIn(platform::View& screenView);
  void hide();

  std::shared_ptr<platform::ActivityIndicatorView> activityView;
  std::shared_ptr<platform::Label> reloadLable;

 private:
  explicit WaitView(const platform::Rect& frame);
};

}  // namespace movira
