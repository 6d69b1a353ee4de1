#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The rebate account binding's scene.
inline constexpr const char* kBlindAliPayIDScene = "BlindAliPayID";

void registerBlindAliPayIDScene(platform::Storyboard& storyboard);

}  // namespace movira
