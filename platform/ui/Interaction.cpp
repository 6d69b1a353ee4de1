/*
 * Plays a person's touches and keys against the view tree. Each entry refuses while a progress
 * overlay blocks touches or an alert shows, finds where a touch at the view's middle would land,
 * and hands it to the nearest gesture recognizers or to the view's own behaviour. Text entry
 * focuses the input with a tap, then asks the input before each change. Long presses work through
 * timers, so their actions run after the call returns.
 */
#include "platform/ui/Interaction.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// A scroll view's children sit in its content, shifted by the offset.
Point contentOffsetOf(const View& parent) {
  auto* scroll = dynamic_cast<const ScrollView*>(&parent);
  return scroll ? scroll->contentOffset : Point{};
}

// The point p of a child's coordinates in its parent's, and back.
Point toParent(Point p, const View& child, const View& parent) {
  const Point offset = contentOffsetOf(parent);
  // A child at x 10, y 20 in a scroll view scrolled to (0, 50) maps its point (5, 5) to (15, -25)
  // in the parent.
  return {p.x + child.frame.x - offset.x, p.y + child.frame.y - offset.y};
}

Point toChild(Point p, const View& parent, const View& child) {
  const Point offset = contentOffsetOf(parent);
  return {p.x - child.frame.x + offset.x, p.y - child.frame.y + offset.y};
}

// The deepest view under p (in view's superview's coordinates) within view. A child's frame
// lies in its scroll view's content, where p sits shifted by the offset.
std::shared_ptr<View> hitTest(const std::shared_ptr<View>& view, Point p, const View& parent) {
  const Point offset = contentOffsetOf(parent);
  // A view that takes no touches hides its whole subtree, and the half-open frame test lets a
  // point on a far edge miss.
  if (!view->takesTouchesItself() || !view->frame.contains({p.x + offset.x, p.y + offset.y})) return nullptr;
  const Point inside = toChild(p, parent, *view);
  const auto& subs = view->subviews();
  // Later subviews lie above earlier ones, so they are tried first; a view with no child under the
  // point is itself the hit.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it)
    if (auto hit = hitTest(*it, inside, *view)) return hit;
  return view;
}

// Where a touch at the middle of the view lands: a covering later sibling at the highest
// level, else the deepest view of the chain that takes touches with all its ancestors.
std::shared_ptr<View> touchTarget(View& view) {
  std::vector<std::shared_ptr<View>> chain{view.shared_from_this()};
  while (auto parent = chain.back()->superview()) chain.push_back(parent);

  std::vector<Point> points{view.bounds().center()};
  // points[i] is the view's centre in chain[i]'s coordinates, so points[i + 1] is the point a
  // sibling of chain[i] is tested at.
  for (std::size_t i = 1; i < chain.size(); ++i) points.push_back(toParent(points.back(), *chain[i - 1], *chain[i]));

  std::shared_ptr<View> target;
  // The walk goes from the root down; the first view that takes no touches ends it, leaving the
  // deepest view above it, or null when the root takes none.
  for (std::size_t i = chain.size(); i-- > 0;) {
    if (!chain[i]->takesTouchesItself()) break;
    if (i + 1 < chain.size()) {
      // Siblings added after this view lie above it.
      const auto& parent = chain[i + 1];
      const auto& siblings = parent->subviews();
      for (auto it = siblings.rbegin(); it != siblings.rend() && *it != chain[i]; ++it)
        if (auto hit = hitTest(*it, points[i + 1], *parent)) return hit;
    }
    target = chain[i];
  }
  return target;
}

bool fireTapRecognizers(View& view) {
  bool fired = false;
  for (const auto& r : view.gestureRecognizers()) {
    auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(r);
    // Only single-tap recognizers count, and every matching one fires.
    if (tap && tap->enabled && tap->numberOfTapsRequired == 1) {
      tap->fire(GestureState::Ended);
      fired = true;
    }
  }
  return fired;
}

template <typename Recognizer, typename Wanted>
std::vector<std::shared_ptr<Recognizer>> nearestRecognizers(const std::shared_ptr<View>& target, Wanted wanted) {
  for (auto v = target; v; v = v->superview()) {
    std::vector<std::shared_ptr<Recognizer>> found;
    for (const auto& r : v->gestureRecognizers()) {
      auto typed = std::dynamic_pointer_cast<Recognizer>(r);
      if (typed && typed->enabled && wanted(*typed)) found.push_back(typed);
    }
    // The first view up the chain with any match wins, with all its matches; recognizers further
    // up are not consulted.
    if (!found.empty()) return found;
  }
  return {};
}

// Where a person's next key goes: the end of the text, kept up key by key rather than
// counted again at each key, so that typing a long text costs no more than the text. It is
// counted again whenever something else (a delegate, an action) changed the text's size.
class TextEnd {
 public:
  explicit TextEnd(const TextInput& input) : input_(input) {}

  // bytes_ starts at npos, so the first call always counts; after that it counts only when the
  // byte size no longer matches what was last seen.
  TextRange range() {
    if (input_.text.size() != bytes_) {
      bytes_ = input_.text.size();
      units_ = input_.textLength();
    }
    return {units_, 0};
  }
  void appended(const std::string& key) {
    // If the text did not grow by exactly the key, the sizes stay stale so the next range() counts
    // again.
    if (input_.text.size() != bytes_ + key.size()) return;
    bytes_ += key.size();
    units_ += utf16Length(key);
  }

 private:
  const TextInput& input_;
  std::size_t bytes_ = std::string::npos;
  std::size_t units_ = 0;
};

// The text input under the person's finger, holding the keyboard after a tap if need be.
TextInput* focusedInput(View& view) {
  auto* input = dynamic_cast<TextInput*>(&view);
  if (!input || Interaction::touchesBlocked()) return nullptr;
  // The tap goes through normal touch routing, so a covering view can take it and leave the input
  // unfocused.
  if (!view.isFirstResponder()) Interaction::tap(view);
  return input->acceptsEditing() ? input : nullptr;
}

}  // namespace

bool Interaction::touchesBlocked() { return ProgressOverlay::blocksTouches() || !AlertView::visibleAlerts().empty(); }

bool Interaction::tap(View& view) {
  if (touchesBlocked()) return false;
  auto target = touchTarget(view);
  return target && deliverTap(target);
}

bool Interaction::longPress(View& view, double holdSeconds) {
  if (touchesBlocked()) return false;
  auto target = touchTarget(view);
  if (!target) return false;
  auto pressed = nearestRecognizers<LongPressGestureRecognizer>(
      target, [&](const LongPressGestureRecognizer& r) { return r.minimumPressDuration <= holdSeconds; });
  std::weak_ptr<View> weakTarget = target;
  // With no recognizer short enough for the hold, the press acts as a tap once the hold ends.
  if (pressed.empty()) {
    Timer::scheduled(Seconds(holdSeconds), false, [weakTarget] {
      if (auto t = weakTarget.lock()) Interaction::tap(*t);
    });
    return true;
  }
  for (const auto& r : pressed) {
    std::weak_ptr<LongPressGestureRecognizer> weak = r;
    // With a minimum of 0.5 and a hold of 2 seconds, Began and Changed fire at 0.5 seconds and
    // Ended at 2; the call returns true before any of them.
    Timer::scheduled(Seconds(r->minimumPressDuration), false, [weak] {
      if (auto rec = weak.lock()) {
        rec->fire(GestureState::Began);
        rec->fire(GestureState::Changed);
      }
    });
    Timer::scheduled(Seconds(holdSeconds), false, [weak] {
      if (auto rec = weak.lock()) rec->fire(GestureState::Ended);
    });
  }
  return true;
}

bool Interaction::swipe(View& view, SwipeDirection direction) {
  if (touchesBlocked()) return false;
  auto target = touchTarget(view);
  if (!target) return false;
  auto swipes = nearestRecognizers<SwipeGestureRecognizer>(
      target, [&](const SwipeGestureRecognizer& r) { return r.direction == direction; });
  for (const auto& r : swipes) r->fire(GestureState::Ended);
  return !swipes.empty();
}

bool Interaction::typeText(View& input, const std::string& text) {
  auto* field = focusedInput(input);
  if (!field) return false;
  TextEnd end(*field);
  for (const auto& key : TextMetrics::characters(text)) {
    // Each key is checked separately: once the input stops accepting editing the rest are dropped,
    // a refused key is skipped while later keys go in, and the call answers true either way.
    if (!field->acceptsEditing()) break;
    if (!field->shouldChangeText(end.range(), key)) continue;
    field->appendText(key);
    end.appended(key);
  }
  return true;
}

bool Interaction::paste(View& input, const std::string& text) {
  auto* field = focusedInput(input);
  if (!field) return false;
  const TextRange end{field->textLength(), 0};
  if (field->shouldChangeText(end, text)) field->replaceText(end, text);
  return true;
}

bool Interaction::deleteBackward(View& input) {
  auto* field = focusedInput(input);
  if (!field) return false;
  const TextRange last = field->lastCharacterRange();
  if (last.length > 0 && field->shouldChangeText(last, "")) field->replaceText(last, "");
  return true;
}

bool Interaction::clearText(TextField& field) {
  if (touchesBlocked() || !field.receivesTouches() || !field.showsClearButton()) return false;
  // A refusal from shouldClear still answers true, since the button was tapped.
  if (field.shouldClear()) field.replaceText({0, field.textLength()}, "");
  return true;
}

bool Interaction::pressReturn(TextField& field) {
  if (touchesBlocked() || !field.acceptsEditing()) return false;
  if (field.shouldReturn()) field.sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
  return true;
}

bool Interaction::selectRow(TableView& table, const IndexPath& indexPath) {
  if (touchesBlocked() || touchTarget(table).get() != &table) return false;
  if (indexPath.row < 0 || indexPath.row >= table.numberOfRowsInSection(indexPath.section)) return false;
  if (!table.cellForRowAtIndexPath(indexPath)) table.scrollToRowAtIndexPath(indexPath);
  table.selectRowAsPerson(indexPath);
  return true;
}

bool Interaction::scroll(ScrollView& scrollView, Point contentOffset) {
  // The scroll view must be its own touch target, so a covering view or an ancestor that takes no
  // touches stops the scroll.
  if (touchesBlocked() || !scrollView.scrollEnabled || touchTarget(scrollView).get() != &scrollView) return false;
  scrollView.setContentOffset(contentOffset);
  return true;
}

bool Interaction::tapItem(BarButtonItem& item) {
  // A custom view takes the touch itself, so the item's enabled flag and action are not checked.
  if (item.customView) return tap(*item.customView);
  if (touchesBlocked() || !item.enabled || item.isSpace() || !item.action) return false;
  item.action(item);
  return true;
}

// What a tapped view does itself, when it takes the tap.
bool Interaction::takeTapItself(View& view) {
  if (dynamic_cast<TextInput*>(&view) && view.canBecomeFirstResponder()) {
    view.becomeFirstResponder();
    return true;
  }
  // A disabled control does not take the tap, so deliverTap moves on to its ancestors.
  if (auto* control = dynamic_cast<Control*>(&view); control && control->enabled) {
    control->sendActionsForControlEvents(ControlEventTouchDown);
    control->sendActionsForControlEvents(ControlEventTouchUpInside);
    return true;
  }
  if (auto* cell = dynamic_cast<TableViewCell*>(&view)) {
    // The nearest enclosing table selects the row; a cell it has no index path for answers false
    // and ends the search there.
    for (auto v = cell->superview(); v; v = v->superview())
      if (auto table = std::dynamic_pointer_cast<TableView>(v)) {
        auto indexPath = table->indexPathForCell(*cell);
        if (indexPath) table->selectRowAsPerson(*indexPath);
        return indexPath.has_value();
      }
  }
  return false;
}

bool Interaction::deliverTap(const std::shared_ptr<View>& target) {
  // At each view its single-tap recognizers come before its own behaviour, and the first view that
  // handles the tap ends the walk, so a tap recognizer on a button keeps the button's actions from
  // running.
  for (auto v = target; v; v = v->superview())
    if (fireTapRecognizers(*v) || takeTapItself(*v)) return true;
  return false;
}

}  // namespace platform
