#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The order list, which the menu's entry "orders" leads to.
inline constexpr const char* kSendExpressScene = "SendExpress";

// The screens the order list's segues lead to, and the segues. Each destination receives its
// values by key before it shows: the waybill scan `ordID`; the rating `ordStr`; the two
// payment screens `userTel` and `ordStr`; every value is a `Text`.
inline constexpr const char* kEvaluateScene = "EvaluateViewController";
inline constexpr const char* kEvaluateSegue = "evaluateVC";
inline constexpr const char* kZBarScene = "ZBarViewController";
inline constexpr const char* kZBarSegue = "pushZBar";
inline constexpr const char* kCalculerScene = "CalculerView";
inline constexpr const char* kCalculerSegue = "pushCalculer";
inline constexpr const char* kMoneyScene = "MoneyViewController";
inline constexpr const char* kMoneySegue = "pushMoney";

// The order list's scene with its four segues; a segue whose screen is not registered yet
// logs and leaves the list where it is.
void registerSendExpressScene(platform::Storyboard& storyboard);

}  // namespace movira
