#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The about page's scene.
inline constexpr const char* kAboutScene = "AboutView";

void registerAboutScene(platform::Storyboard& storyboard);

}  // namespace movira
