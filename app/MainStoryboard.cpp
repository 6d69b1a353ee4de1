#include "app/MainStoryboard.h"

#include "app/MenuScene.h"
#include "orders/CalculerScene.h"
#include "orders/EvaluateScene.h"
#include "orders/MoneyScene.h"
#include "orders/SendExpressScene.h"
#include "platform/ui/Storyboard.h"
#include "sending/MapScene.h"
#include "sending/ScanCourierScene.h"

namespace movira {

void registerMainStoryboard(platform::Storyboard& storyboard) {
  registerMapScene(storyboard);
  storyboard.registerNavigationScene(kMainNavigationScene, kMapScene);
  storyboard.setInitialScene(kMainNavigationScene);
  registerScanCourierScene(storyboard);
  registerMenuScene(storyboard);
  registerSendExpressScene(storyboard);
  registerEvaluateScene(storyboard);
  registerCalculerScene(storyboard, kCalculerScene);
  registerMoneyScene(storyboard, kMoneyScene);
}

}  // namespace movira
