#pragma once

#include <memory>
#include <utility>

namespace platform {

// A call of the owner's member that holds the owner weakly: it reaches the owner while it
// lives and does nothing once it is gone. Actions, observers and timers use it, so that none
// of them keeps a screen alive or reaches one that has gone.
template <typename Owner, typename... Args>
auto whileAlive(const std::shared_ptr<Owner>& owner, void (Owner::*member)(Args...)) {
  if constexpr (sizeof...(Args) == 0) {
    // A member without arguments serves any caller; what the caller passes is not needed.
    return [weak = std::weak_ptr<Owner>(owner), member](auto&&...) {
      if (auto alive = weak.lock()) ((*alive).*member)();
    };
  } else {
    return [weak = std::weak_ptr<Owner>(owner), member](Args... args) {
      if (auto alive = weak.lock()) ((*alive).*member)(std::forward<Args>(args)...);
    };
  }
}

}  // namespace platform
