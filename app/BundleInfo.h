#pragma once

namespace movira {

// The version that the application shows and compares with the server's.
inline constexpr const char* kShortVersion = "2.0.5";

// Puts the application's info values into the main bundle.
void registerBundleInfo();

}  // namespace movira
