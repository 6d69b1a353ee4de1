#pragma once

#include "orders/SendExpressScene.h"

namespace platform {
class Storyboard;
}

namespace movira {

// The waybill scan's scene (kZBarScene), which the order list's segue "pushZBar" leads to.
void registerZBarScene(platform::Storyboard& storyboard);

}  // namespace movira
