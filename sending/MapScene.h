#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The promotions page that a promotion notification leads to.
inline constexpr const char* kHuoDongScene = "HuoDongView";

// The map screen's scene with its segues "PushScan" (the courier page) and "pushHD" (the
// promotions page), under the scene identifier of the stack's root.
void registerMapScene(platform::Storyboard& storyboard);

}  // namespace movira
