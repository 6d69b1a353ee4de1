#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/WhileAlive.h"

namespace platform {

struct Notification {
  std::string name;
  Json object;
  Json userInfo;
};

// Delivers every post synchronously on the posting thread, before post returns.
class NotificationCenter {
 public:
  using Token = std::uint64_t;
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // An empty name observes every notification.
  Token addObserver(const std::string& name, Handler handler);
  // The observer ends when its owner is gone; nothing reaches a destroyed owner.
  Token addObserver(const std::string& name, std::weak_ptr<const void> owner, Handler handler);
  // The owner's member hears the notification while the owner lives.
  template <typename Owner>
  Token addObserver(const std::string& name, const std::shared_ptr<Owner>& owner,
                    void (Owner::*member)(const Notification&)) {
    return addObserver(name, std::weak_ptr<const void>(owner), whileAlive(owner, member));
  }
  void removeObserver(Token token);
  void post(const std::string& name, Json object = nullptr, Json userInfo = nullptr);
  void removeAll();

 private:
  struct Entry {
    Token token;
    std::string name;
    std::weak_ptr<const void> owner;
    bool owned;
    Handler handler;
  };
  bool isRegistered(Token token);

  std::mutex mutex_;
  std::vector<Entry> entries_;
  Token next_ = 1;
};

}  // namespace platform
