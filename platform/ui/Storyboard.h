#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class ViewController;

enum class SegueKind { Push, Modal };

// One performance of a segue, as prepareForSegue sees it.
class StoryboardSegue {
 public:
  StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                  std::shared_ptr<ViewController> destination)
      : identifier_(std::move(identifier)), source_(std::move(source)), destination_(std::move(destination)) {}

  const std::string& identifier() const { return identifier_; }
  const std::shared_ptr<ViewController>& sourceViewController() const { return source_; }
  const std::shared_ptr<ViewController>& destinationViewController() const { return destination_; }

 private:
  std::string identifier_;
  std::shared_ptr<ViewController> source_;
  std::shared_ptr<ViewController> destination_;
};

// The scenes of the app and the segues between them. Each scene is built by a factory in
// code: its views, outlets and which control sends which action.
class Storyboard : public std::enable_shared_from_this<Storyboard> {
 public:
  using SceneFactory = std::function<std::shared_ptr<ViewController>()>;

  // The app's own storyboard, the one the application launches from.
  static std::shared_ptr<Storyboard> main();

  // Registering a scene again replaces it.
  void registerScene(const std::string& sceneIdentifier, SceneFactory factory);
  // A scene that is a navigation controller whose root is another scene.
  void registerNavigationScene(const std::string& sceneIdentifier, const std::string& rootSceneIdentifier);
  void setInitialScene(const std::string& sceneIdentifier) { initialScene_ = sceneIdentifier; }
  void addSegue(const std::string& sourceScene, const std::string& identifier, const std::string& destinationScene,
                SegueKind kind);

  bool hasScene(const std::string& sceneIdentifier) const { return scenes_.contains(sceneIdentifier); }
  // The scene that the source scene's segue leads to, or none when the scene has no such segue.
  std::optional<std::string> segueDestination(const std::string& sourceScene, const std::string& identifier) const;

  // Throw std::logic_error for a scene that is not registered.
  std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(const std::string& sceneIdentifier);
  std::shared_ptr<ViewController> instantiateInitialViewController();

  // Makes the destination, lets the source prepare it, then pushes or presents it.
  // Throws std::logic_error for a segue the source's scene does not have, and for a push
  // from a controller outside a navigation controller.
  void performSegue(const std::shared_ptr<ViewController>& source, const std::string& identifier,
                    const std::any& sender);

 private:
  struct Segue {
    std::string destinationScene;
    SegueKind kind;
  };

  std::map<std::string, SceneFactory> scenes_;
  std::map<std::pair<std::string, std::string>, Segue> segues_;
  std::optional<std::string> initialScene_;
};

}  // namespace platform
