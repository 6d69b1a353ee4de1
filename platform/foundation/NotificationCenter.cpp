/*
 * Keeps observers as entries with a token, a name filter and an optional weak owner, all in one
 * vector under a mutex. post copies the matching entries and calls them outside the lock on the
 * posting thread, so a handler may add, remove or post in turn. Entries whose owner has expired
 * are swept at each post.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter center;
  return center;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Handler handler) {
  std::lock_guard lock(mutex_);
  entries_.push_back({next_, name, {}, false, std::move(handler)});
  // Tokens start at 1 and only grow, so a removed token is not handed out again.
  return next_++;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, std::weak_ptr<const void> owner,
                                                          Handler handler) {
  std::lock_guard lock(mutex_);
  entries_.push_back({next_, name, std::move(owner), true, std::move(handler)});
  return next_++;
}

void NotificationCenter::removeObserver(Token token) {
  std::lock_guard lock(mutex_);
  std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void NotificationCenter::post(const std::string& name, Json object, Json userInfo) {
  std::vector<Entry> matching;
  {
    std::lock_guard lock(mutex_);
    // The center keeps only a weak pointer, so an owner's death is noticed here rather than when
    // it happens.
    std::erase_if(entries_, [](const Entry& e) { return e.owned && e.owner.expired(); });
    for (const auto& e : entries_) {
      // An empty name matches any post; a handler added twice for one name is called twice.
      if (e.name.empty() || e.name == name) matching.push_back(e);
    }
  }
  const Notification note{name, std::move(object), std::move(userInfo)};
  for (const auto& e : matching) {
    // An earlier handler may have removed this observer and freed what its handler uses.
    if (!isRegistered(e.token)) continue;
    if (e.owned) {
      // Holding the owner for the call keeps it alive until the handler returns, even if another
      // thread drops its last reference meanwhile.
      auto alive = e.owner.lock();
      if (!alive) continue;
      e.handler(note);
    } else {
      e.handler(note);
    }
  }
}

bool NotificationCenter::isRegistered(Token token) {
  std::lock_guard lock(mutex_);
  return std::any_of(entries_.begin(), entries_.end(), [token](const Entry& e) { return e.token == token; });
}

void NotificationCenter::removeAll() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace platform
