#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The rating's scene, which the order list's segue "evaluateVC" leads to.
void registerEvaluateScene(platform::Storyboard& storyboard);

}  // namespace movira
