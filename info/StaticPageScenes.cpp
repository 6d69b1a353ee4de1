/*
 * Registers the four static pages with the storyboard. Each scene identifier is mapped to a
 * factory that makes a new controller each time it is called.
 */
#include "info/StaticPageScenes.h"

#include <memory>

#include "info/AddressListViewController.h"
#include "info/ChatViewController.h"
#include "info/JiFenGuizViewController.h"
#include "info/ShareViewController.h"
#include "platform/ui/Storyboard.h"

namespace movira {

void registerStaticPageScenes(platform::Storyboard& storyboard) {
  storyboard.registerScene(kJiFenGuizScene, [] { return std::make_shared<JiFenGuizViewController>(); });
  storyboard.registerScene(kShareInfoScene, [] { return std::make_shared<ShareViewController>(); });
  storyboard.registerScene(kAddressListScene, [] { return std::make_shared<AddressListViewController>(); });
  storyboard.registerScene(kChatScene, [] { return std::make_shared<ChatViewController>(); });
}

}  // namespace movira
