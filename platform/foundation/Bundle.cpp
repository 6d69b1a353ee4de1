/*
 * Keeps a single table of info values, made on first use. Each read and write holds the mutex, a
 * missing key gives no value, and setting a key again replaces the old value.
 */
#include "platform/foundation/Bundle.h"

namespace platform {

Bundle& Bundle::main() {
  static Bundle bundle;
  return bundle;
}

std::optional<std::string> Bundle::infoValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void Bundle::setInfoValue(const std::string& key, std::string value) {
  std::lock_guard lock(mutex_);
  values_[key] = std::move(value);
}

}  // namespace platform
