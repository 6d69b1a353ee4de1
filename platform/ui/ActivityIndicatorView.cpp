/*
 * Ties the spinner's visibility to whether it turns: with hidesWhenStopped set, it is hidden at
 * creation and on stop, and shown on start.
 */
#include "platform/ui/ActivityIndicatorView.h"

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style, const Rect& frame)
    : View(frame), style(style) {
  hidden = hidesWhenStopped;
}

void ActivityIndicatorView::startAnimating() {
  animating_ = true;
  if (hidesWhenStopped) hidden = false;
}

void ActivityIndicatorView::stopAnimating() {
  animating_ = false;
  if (hidesWhenStopped) hidden = true;
}

}  // namespace platform
