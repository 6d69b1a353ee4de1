#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The courier page's scene, which the map screen's segue "PushScan" leads to.
inline constexpr const char* kScanCourierScene = "ScanCourierViewController";

void registerScanCourierScene(platform::Storyboard& storyboard);

}  // namespace movira
