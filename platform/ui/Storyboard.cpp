/*
 * Maps scene identifiers to factories and (source scene, identifier) pairs to segues, and builds
 * controllers from them. Instantiation runs the factory and stamps the controller with this
 * storyboard and its scene identifier. performSegue uses that identifier to find the segues
 * leaving the controller. A segue builds the destination and lets the source prepare, then
 * presents it modally or pushes it onto the source's navigation controller.
 */
#include "platform/ui/Storyboard.h"

#include <stdexcept>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace platform {

std::shared_ptr<Storyboard> Storyboard::main() {
  // Owned by a shared_ptr, so weak_from_this gives the factories and controllers a live reference.
  static const auto board = std::make_shared<Storyboard>();
  return board;
}

void Storyboard::registerScene(const std::string& sceneIdentifier, SceneFactory factory) {
  // A second registration under the same identifier replaces the first.
  scenes_[sceneIdentifier] = std::move(factory);
}

void Storyboard::registerNavigationScene(const std::string& sceneIdentifier, const std::string& rootSceneIdentifier) {
  // The factory must not own the storyboard that owns the factory.
  std::weak_ptr<Storyboard> weakBoard = weak_from_this();
  registerScene(sceneIdentifier, [weakBoard, rootSceneIdentifier] {
    auto board = weakBoard.lock();
    if (!board) throw std::logic_error("the storyboard of scene " + rootSceneIdentifier + " is gone");
    // The root is built through this storyboard, so it gets its scene identifier and can run its
    // own segues.
    return NavigationController::withRootViewController(board->instantiateViewControllerWithIdentifier(rootSceneIdentifier));
  });
}

void Storyboard::addSegue(const std::string& sourceScene, const std::string& identifier,
                          const std::string& destinationScene, SegueKind kind) {
  // A repeated pair of source and identifier replaces the earlier segue.
  segues_[{sourceScene, identifier}] = Segue{destinationScene, kind};
}

std::optional<std::string> Storyboard::segueDestination(const std::string& sourceScene,
                                                       const std::string& identifier) const {
  const auto found = segues_.find({sourceScene, identifier});
  if (found == segues_.end()) return std::nullopt;
  return found->second.destinationScene;
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(
    const std::string& sceneIdentifier) {
  const auto found = scenes_.find(sceneIdentifier);
  if (found == scenes_.end()) {
    throw std::logic_error("Storyboard doesn't contain a view controller with identifier '" + sceneIdentifier + "'");
  }
  auto controller = found->second();
  // Weak, so controllers do not keep their storyboard alive.
  controller->storyboard_ = weak_from_this();
  controller->sceneIdentifier_ = sceneIdentifier;
  return controller;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() {
  if (!initialScene_) throw std::logic_error("the storyboard has no initial scene");
  return instantiateViewControllerWithIdentifier(*initialScene_);
}

void Storyboard::performSegue(const std::shared_ptr<ViewController>& source, const std::string& identifier,
                              const std::any& sender) {
  const auto found = segues_.find({source->sceneIdentifier(), identifier});
  if (found == segues_.end()) {
    throw std::logic_error("Receiver (" + source->typeName() + ") has no segue with identifier '" + identifier + "'");
  }
  const Segue segue = found->second;
  auto destination = instantiateViewControllerWithIdentifier(segue.destinationScene);
  StoryboardSegue performed(identifier, source, destination);
  // The source prepares before the destination is presented or pushed.
  source->prepareForSegue(performed, sender);
  if (segue.kind == SegueKind::Modal) {
    source->presentViewController(destination, true);
    return;
  }
  // Looked up only after prepare has run, so a push segue from a screen outside a navigation stack
  // throws after the destination was built and prepared.
  auto navigation = source->navigationController();
  if (!navigation) {
    throw std::logic_error("Push segue '" + identifier + "' from " + source->typeName() +
                           " needs a source inside a navigation controller");
  }
  navigation->pushViewController(destination, true);
}

}  // namespace platform
