/*
 * Builds the main storyboard. The map scene comes first, then the navigation scene rooted at it,
 * which becomes the initial scene, then the scene of every other screen.
 */
#include "app/MainStoryboard.h"

#include "app/MenuScene.h"
#include "info/AboutViewScene.h"
#include "info/CheckPrice.h"
#include "info/ExpressScene.h"
#include "info/HuoDongView.h"
#include "info/QueryView.h"
#include "info/StaticPageScenes.h"
#include "orders/BlindAliPayIDScene.h"
#include "orders/CalculerScene.h"
#include "orders/EvaluateScene.h"
#include "orders/MoneyScene.h"
#include "orders/SendExpressScene.h"
#include "orders/ZBarScene.h"
#include "platform/ui/Storyboard.h"
#include "sending/MapScene.h"
#include "sending/ScanCourierScene.h"

namespace movira {

void registerMainStoryboard(platform::Storyboard& storyboard) {
  // The map scene is registered before the navigation scene that launch shows is rooted at it.
  registerMapScene(storyboard);
  storyboard.registerNavigationScene(kMainNavigationScene, kMapScene);
  storyboard.setInitialScene(kMainNavigationScene);
  // The order of the calls below does not change the scenes. Segues are added by each register
  // function for its own scene.
  registerScanCourierScene(storyboard);
  registerMenuScene(storyboard);
  registerSendExpressScene(storyboard);
  registerEvaluateScene(storyboard);
  registerZBarScene(storyboard);
  registerExpressScene(storyboard);
  registerCheckPriceScene(storyboard);
  registerHuoDongScene(storyboard);
  registerQueryViewScene(storyboard);
  registerBlindAliPayIDScene(storyboard);
  registerAboutScene(storyboard);
  registerStaticPageScenes(storyboard);
  // These two scenes are given their names here.
  registerCalculerScene(storyboard, kCalculerScene);
  registerMoneyScene(storyboard, kMoneyScene);
}

}  // namespace movira
