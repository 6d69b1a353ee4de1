#include "app/MainStoryboard.h"

#include <memory>

#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "sending/ScanCourierScene.h"

namespace movira {

void registerMainStoryboard(platform::Storyboard& storyboard) {
  // A plain screen holds the root's place until the map screen's scene is registered here.
  storyboard.registerScene(kMapScene, [] { return std::make_shared<platform::ViewController>(); });
  storyboard.registerNavigationScene(kMainNavigationScene, kMapScene);
  storyboard.setInitialScene(kMainNavigationScene);
  registerScanCourierScene(storyboard);
}

}  // namespace movira
