/*
 * Implements the view tree: each view owns its subviews and knows its superview weakly, and stays
 * in the view registry for its lifetime. setFrame resizes subviews by their masks. Tree changes
 * call willMoveToSuperview before and didMoveToSuperview after, and leaving the tree makes any
 * first responder inside give up the keyboard. Keyboard holds the responder, which
 * becomeFirstResponder and giveUpFirstResponder hand over.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ViewRegistry.h"

namespace platform {

namespace {

// Stretches one axis of a subview when its superview's length changes by delta, sharing the
// change among the flexible parts as the autoresizing mask says.
void resizeAxis(double& origin, double& length, double delta, bool flexibleStart, bool flexibleLength,
                bool flexibleEnd) {
  // The delta is shared equally among the flexible parts, and a flexible end takes its share by
  // staying put. With delta 30 and a flexible left margin and width, origin and width each grow by
  // 15. With all three flexible, each grows by 10, and the right margin by the last 10.
  const int parts = int(flexibleStart) + int(flexibleLength) + int(flexibleEnd);
  if (parts == 0) return;
  const double share = delta / parts;
  if (flexibleStart) origin += share;
  if (flexibleLength) length += share;
}

}  // namespace

View::View() { viewregistry::add(this); }

View::View(const Rect& frame) : frame(frame) { viewregistry::add(this); }

View::~View() { viewregistry::remove(this); }

void View::setCenter(Point c) {
  frame.x = c.x - frame.width / 2;
  frame.y = c.y - frame.height / 2;
}

void View::setFrame(const Rect& newFrame) {
  const Size oldSize = frame.size();
  frame = newFrame;
  // Subviews follow only a real change of size, so a pure move leaves them alone. Each subview's
  // setFrame recurses, so the whole subtree adjusts.
  if (oldSize != frame.size()) resizeSubviews(oldSize);
}

void View::resizeSubviews(Size oldSize) {
  const double dw = frame.width - oldSize.width;
  const double dh = frame.height - oldSize.height;
  for (const auto& sub : subviews_) {
    const unsigned mask = sub->autoresizingMask;
    Rect r = sub->frame;
    resizeAxis(r.x, r.width, dw, mask & AutoresizingFlexibleLeftMargin, mask & AutoresizingFlexibleWidth,
               mask & AutoresizingFlexibleRightMargin);
    resizeAxis(r.y, r.height, dh, mask & AutoresizingFlexibleTopMargin, mask & AutoresizingFlexibleHeight,
               mask & AutoresizingFlexibleBottomMargin);
    sub->setFrame(r);
  }
}

// The end is taken after willMoveToSuperview, which may itself add views (a dimming view below a dialog).
void View::addSubview(const std::shared_ptr<View>& view) {
  insertSubviewAtIndex(view, std::numeric_limits<std::size_t>::max());
}

void View::insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index) {
  assertMainThread();
  if (!view || view.get() == this) return;
  auto self = shared_from_this();
  if (view->superview_.lock() == self) {
    // Moving within the same superview only reorders.
    auto& subs = subviews_;
    subs.erase(std::find(subs.begin(), subs.end(), view));
    // The index counts after the view's removal, and one past the end appends.
    subs.insert(subs.begin() + std::min(index, subs.size()), view);
    return;
  }
  view->willMoveToSuperview(self);
  // Detaching from the old superview also makes any responder inside it give up the keyboard
  // before the view is inserted here.
  view->detachFromSuperview();
  subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
  view->superview_ = self;
  view->didMoveToSuperview();
}

void View::removeFromSuperview() {
  assertMainThread();
  if (superview_.expired()) return;
  // Detaching drops the parent's shared pointer, which may be the last one; this keeps the view
  // alive until didMoveToSuperview returns.
  auto keepAlive = shared_from_this();
  willMoveToSuperview(nullptr);
  detachFromSuperview();
  didMoveToSuperview();
}

void View::detachFromSuperview() {
  auto parent = superview_.lock();
  if (!parent) return;
  // A responder taken out of the tree gives up the keyboard.
  endEditing(true);
  // Sought from the end, where views added last and taken away first stand.
  auto& siblings = parent->subviews_;
  const auto at = std::find_if(siblings.rbegin(), siblings.rend(), [this](const auto& v) { return v.get() == this; });
  if (at != siblings.rend()) siblings.erase(std::next(at).base());
  superview_.reset();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
  assertMainThread();
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return;
  // Rotating moves the view to the end of the list, the front, and keeps the others in order.
  std::rotate(it, it + 1, subviews_.end());
}

bool View::isDescendantOf(const View& ancestor) const {
  for (auto v = superview(); v; v = v->superview())
    if (v.get() == &ancestor) return true;
  return false;
}

std::shared_ptr<View> View::viewWithTag(int wanted) {
  // Untagged views have tag 0, so asking for 0 returns this view when it has no tag of its own.
  if (tag == wanted) return shared_from_this();
  for (const auto& sub : subviews_)
    if (auto found = sub->viewWithTag(wanted)) return found;
  return nullptr;
}

std::shared_ptr<View> View::findByIdentifier(const std::string& wanted) {
  if (identifier == wanted) return shared_from_this();
  for (const auto& sub : subviews_)
    if (auto found = sub->findByIdentifier(wanted)) return found;
  return nullptr;
}

void View::willMoveToSuperview(const std::shared_ptr<View>&) {}

void View::didMoveToSuperview() {}

void View::layoutIfNeeded() {
  layoutSubviews();
  // A copy: laying out may change the subviews.
  const auto subs = subviews_;
  for (const auto& sub : subs) sub->layoutIfNeeded();
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  assertMainThread();
  if (!recognizer) return;
  // A recognizer belongs to one view at a time, so adding it here takes it off its old view.
  if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
  recognizer->view_ = weak_from_this();
  recognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
  auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
  if (it == recognizers_.end()) return;
  (*it)->view_.reset();
  recognizers_.erase(it);
}

bool View::isEffectivelyVisible() const {
  // Any positive alpha counts as shown here, though receivesTouches needs at least 0.01.
  const auto shows = [](const View& v) { return !v.hidden && v.alpha > 0; };
  if (!shows(*this)) return false;
  for (auto v = superview(); v; v = v->superview())
    if (!shows(*v)) return false;
  return true;
}

bool View::receivesTouches() const {
  if (!takesTouchesItself()) return false;
  for (auto v = superview(); v; v = v->superview())
    if (!v->takesTouchesItself()) return false;
  return true;
}

bool View::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  assertMainThread();
  if (!canBecomeFirstResponder() || !shouldBecomeFirstResponder()) return false;
  // Taken over from another responder, the keyboard starts where it stands.
  const std::optional<Rect> standing = Keyboard::isVisible() ? std::optional(Keyboard::frame()) : std::nullopt;
  // The old responder resigns without hiding the keyboard. If it refuses, this view does not get
  // the keyboard and the call fails.
  if (auto current = Keyboard::firstResponder(); current && !current->giveUpFirstResponder(false, false)) return false;
  Keyboard::setResponder(*this);
  didBecomeFirstResponder();
  Keyboard::postShow(standing);
  return true;
}

bool View::resignFirstResponder() { return giveUpFirstResponder(false, true); }

bool View::giveUpFirstResponder(bool force, bool hideKeyboard) {
  assertMainThread();
  if (!isFirstResponder()) return true;
  if (!force && !shouldResignFirstResponder()) return false;
  // Keeps the view alive through didResignFirstResponder, whose delegate may drop the last
  // reference to it. The frame is read before clearResponder, so the hide starts from where the
  // keyboard was.
  auto keepAlive = shared_from_this();
  const Rect shownFrame = Keyboard::frame();
  Keyboard::clearResponder();
  didResignFirstResponder();
  if (hideKeyboard) Keyboard::postHide(shownFrame);
  return true;
}

bool View::isFirstResponder() const { return Keyboard::firstResponder().get() == this; }

bool View::endEditing(bool force) {
  auto responder = Keyboard::firstResponder();
  // With no responder, or one outside this subtree, there is nothing to end, so the answer is yes.
  if (!responder || (responder.get() != this && !responder->isDescendantOf(*this))) return true;
  return responder->giveUpFirstResponder(force, true);
}

}  // namespace platform
