#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

class NavigationController;
class Storyboard;
class StoryboardSegue;

// How a presented controller covers the one under it.
enum class ModalPresentationStyle {
  // Takes the place of the presenter's view, which disappears.
  FullScreen,
  // Lies over the presenter's view, which stays and gets no appearance calls.
  OverFullScreen,
};

// One screen: owns its view and answers the life cycle of that view. Main thread only.
class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  ViewController();
  virtual ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  // The view, made on first use by loadView and then announced by viewDidLoad.
  std::shared_ptr<View> view();
  bool isViewLoaded() const { return view_ != nullptr; }
  // For loadView overrides.
  void setView(std::shared_ptr<View> view);

  // Makes a plain view as big as the screen.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}

  NavigationItem& navigationItem() { return *navigationItem_; }
  const std::shared_ptr<NavigationItem>& sharedNavigationItem() const { return navigationItem_; }
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }

  // Modal presentation. The controller at the top of this one's container chain presents;
  // one that already presents another refuses, as does one that is not on screen.
  ModalPresentationStyle modalPresentationStyle = ModalPresentationStyle::FullScreen;
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             std::function<void()> completion = {});
  // Dismisses what this controller presents (and all above it), or else this controller
  // itself when it was presented.
  void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
  std::shared_ptr<ViewController> presentedViewController() const;
  std::shared_ptr<ViewController> presentingViewController() const;
  // From the will- to the did-disappear of a dismissal that takes this controller away, so
  // that it can tell apart going for good from being covered.
  bool isBeingDismissed() const { return beingDismissed_; }

  // Segues come from the storyboard that made this controller.
  std::shared_ptr<Storyboard> storyboard() const { return storyboard_.lock(); }
  const std::string& sceneIdentifier() const { return sceneIdentifier_; }
  // Throws std::logic_error for a segue that the storyboard does not have.
  void performSegueWithIdentifier(const std::string& identifier, const std::any& sender);
  virtual void prepareForSegue(StoryboardSegue& /*segue*/, const std::any& /*sender*/) {}
  // A segue's source hands values over by key. A key the screen does not know is a
  // programming error: the default throws std::logic_error naming the key.
  virtual void setValueForKey(const std::string& key, const std::any& value);

  // Appearance, driven by the window, containers and presentations. Nested calls in the same
  // direction are ignored, so each will- is followed by exactly one did-.
  void beginAppearanceTransition(bool appearing, bool animated);
  void endAppearanceTransition();
  // Between will-appear and will-disappear.
  bool isOnScreen() const;

  // The class name, for messages and the terminal front end.
  std::string typeName() const;

 protected:
  // The child that shares this controller's appearance (a container's visible child).
  virtual std::shared_ptr<ViewController> appearanceChild() const { return nullptr; }

 private:
  friend class Storyboard;
  friend class NavigationController;
  enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

  std::shared_ptr<ViewController> containerRoot();
  std::shared_ptr<const ViewController> containerRoot() const;
  void dismissPresented(bool animated);

  std::shared_ptr<View> view_;
  std::shared_ptr<NavigationItem> navigationItem_ = std::make_shared<NavigationItem>();
  std::weak_ptr<ViewController> parent_;
  std::shared_ptr<ViewController> presented_;
  std::weak_ptr<ViewController> presenting_;
  std::weak_ptr<Storyboard> storyboard_;
  std::string sceneIdentifier_;
  Appearance appearance_ = Appearance::Disappeared;
  bool transitionAnimated_ = false;
  bool beingDismissed_ = false;
};

}  // namespace platform
