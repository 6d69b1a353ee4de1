#pragma once

#include <string>

namespace platform {
class Storyboard;
}

namespace movira {

// The typed-amount payment's scene, under the identifier that the order list's segue
// "pushMoney" leads to.
void registerMoneyScene(platform::Storyboard& storyboard, const std::string& sceneIdentifier);

}  // namespace movira
