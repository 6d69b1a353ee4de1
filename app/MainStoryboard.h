#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The scene that the application launches: the navigation stack of every screen.
inline constexpr const char* kMainNavigationScene = "MainNavigation";
// The stack's root, the home map screen.
inline constexpr const char* kMapScene = "MapViewController";

// Registers the app's scenes and segues in the storyboard.
void registerMainStoryboard(platform::Storyboard& storyboard);

}  // namespace movira
