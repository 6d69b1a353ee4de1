#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The waybill scan's scene, which the order list's segue "pushZBar" leads to.
inline constexpr const char* kZBarScene = "ZBarViewController";

void registerZBarScene(platform::Storyboard& storyboard);

}  // namespace movira
