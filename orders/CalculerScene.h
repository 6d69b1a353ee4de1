#pragma once

#include <string>

namespace platform {
class Storyboard;
}

namespace movira {

// The fee calculator's scene, under the identifier that the order list's segue
// "pushCalculer" leads to.
void registerCalculerScene(platform::Storyboard& storyboard, const std::string& sceneIdentifier);

}  // namespace movira
