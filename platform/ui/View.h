#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewRegistry.h"

namespace platform {

class GestureRecognizer;

// Which edges and sizes follow the superview when setFrame resizes it.
enum AutoresizingMask : unsigned {
  AutoresizingNone = 0,
  AutoresizingFlexibleLeftMargin = 1 << 0,
  AutoresizingFlexibleWidth = 1 << 1,
  AutoresizingFlexibleRightMargin = 1 << 2,
  AutoresizingFlexibleTopMargin = 1 << 3,
  AutoresizingFlexibleHeight = 1 << 4,
  AutoresizingFlexibleBottomMargin = 1 << 5,
};

// A rectangle on the screen, in a tree of views. Main thread only.
class View : public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(const Rect& frame);
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  Rect frame;
  bool hidden = false;
  double alpha = 1;
  std::optional<Color> backgroundColor;
  // The name of an image drawn as a repeating pattern behind the content.
  std::optional<std::string> backgroundPatternImage;
  int tag = 0;
  // The outlet or field name that tests and the console find the view by.
  std::string identifier;
  bool userInteractionEnabled = true;
  AffineTransform transform;
  Layer layer;
  unsigned autoresizingMask = AutoresizingNone;

  virtual std::string kind() const { return "view"; }

  Rect bounds() const { return {0, 0, frame.width, frame.height}; }
  Point center() const { return frame.center(); }
  void setCenter(Point c);
  // Sets the frame and resizes the subviews by their autoresizing masks.
  void setFrame(const Rect& newFrame);

  // Tree. Adding a view that has another superview moves it.
  void addSubview(const std::shared_ptr<View>& view);
  void insertSubviewAtIndex(const std::shared_ptr<View>& view, std::size_t index);
  void removeFromSuperview();
  void bringSubviewToFront(const std::shared_ptr<View>& view);
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  std::shared_ptr<View> superview() const { return superview_.lock(); }
  bool isDescendantOf(const View& ancestor) const;
  // This view or the first descendant, depth-first, with the tag / identifier.
  std::shared_ptr<View> viewWithTag(int wanted);
  std::shared_ptr<View> findByIdentifier(const std::string& wanted);

  // Called just before the view is added to a view (the new superview) or removed (nullptr).
  virtual void willMoveToSuperview(const std::shared_ptr<View>& newSuperview);
  virtual void didMoveToSuperview();
  // Lays out this view's content (a table builds its visible rows); layoutIfNeeded runs it
  // for the whole subtree. The console runs it on the window before drawing.
  virtual void layoutSubviews() {}
  void layoutIfNeeded();

  void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // Not hidden and not fully transparent, itself and every ancestor.
  bool isEffectivelyVisible() const;
  // Touches reach the view: interaction on, not hidden, alpha at least 0.01, up the chain.
  bool receivesTouches() const;
  // The same for this view alone; the platform's hit test skips only views below 0.01.
  bool takesTouchesItself() const { return userInteractionEnabled && !hidden && alpha >= 0.01; }

  // First responder: the one view that holds the keyboard. Taking it over from another
  // responder keeps the keyboard up; resigning the last one hides it.
  virtual bool canBecomeFirstResponder() const { return false; }
  bool becomeFirstResponder();
  bool resignFirstResponder();
  bool isFirstResponder() const;
  // Resigns the first responder when it is this view or inside it. Without force, the
  // responder may refuse; answers whether no responder is left inside.
  bool endEditing(bool force);

  // Animations. Model values take their end value at once; the completion runs on the main
  // run loop when its clock passes delay + duration. Running ones are listed by Animation.
  static void animateWithDuration(double duration, const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion = {});
  static void animateWithDuration(double duration, double delay, AnimationCurve curve,
                                  const std::function<void()>& animations,
                                  std::function<void(bool finished)> completion = {});
  // Named blocks: the changes made between begin and commit animate together.
  static void beginAnimations(const std::string& animationID);
  static void setAnimationDuration(double duration);
  static void setAnimationDelay(double delay);
  static void setAnimationCurve(AnimationCurve curve);
  // The stop operation runs at the end while the delegate still lives.
  static void setAnimationDelegate(std::weak_ptr<const void> delegate);
  static void setAnimationDidStopSelector(std::function<void(const std::string& animationID, bool finished)> stop);
  static void commitAnimations();

 protected:
  // Editing views ask their delegates here and report the change.
  virtual bool shouldBecomeFirstResponder() { return true; }
  virtual bool shouldResignFirstResponder() { return true; }
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}

 private:
  bool giveUpFirstResponder(bool force, bool hideKeyboard);
  void detachFromSuperview();
  void resizeSubviews(Size oldSize);

  std::weak_ptr<View> superview_;
  std::vector<std::shared_ptr<View>> subviews_;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;

  friend void viewregistry::add(View* view);
  friend void viewregistry::remove(View* view);
  friend void viewregistry::forEach(const std::function<void(View&)>& visit);
  viewregistry::Place registryPlace_;
};

}  // namespace platform
