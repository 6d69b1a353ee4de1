/*
 * Declares the static pages' scene identifiers and the function that registers them with a
 * storyboard.
 */
#pragma once

namespace platform {
class Storyboard;
}

namespace movira {

// The static pages' scenes.
inline constexpr const char* kJiFenGuizScene = "JiFenGuizViewController";
inline constexpr const char* kShareInfoScene = "ShareViewController";
inline constexpr const char* kAddressListScene = "AddressListViewController";
inline constexpr const char* kChatScene = "ChatViewController";

void registerStaticPageScenes(platform::Storyboard& storyboard);

}  // namespace movira
