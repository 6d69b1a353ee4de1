#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The parcel-tracking scene, which the menu's entry "tracking" leads to.
inline constexpr const char* kExpressScene = "ExpressView";

void registerExpressScene(platform::Storyboard& storyboard);

}  // namespace movira
