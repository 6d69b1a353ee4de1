/*
 * Resolves a setting in order: an in-process override, then a maker that runs on first read and
 * becomes an override, then the environment. Both tables and their mutex are function-local
 * statics. set and setMadeOnFirstRead each clear the other kind for the name, so at most one of
 * the two holds it.
 */
#include "platform/foundation/Settings.h"

#include <cstdlib>
#include <map>
#include <mutex>

namespace platform {
namespace {

std::mutex& settingsMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, std::string>& overrides() {
  static std::map<std::string, std::string> values;
  return values;
}

std::map<std::string, std::function<std::string()>>& makers() {
  static std::map<std::string, std::function<std::string()>> values;
  return values;
}

}  // namespace

std::optional<std::string> Settings::get(const std::string& name) {
  std::function<std::string()> make;
  {
    std::lock_guard lock(settingsMutex());
    if (auto it = overrides().find(name); it != overrides().end()) return it->second;
    // The maker is copied so that it can run after the lock is released.
    if (auto it = makers().find(name); it != makers().end()) make = it->second;
  }
  if (make) {
    // Made outside the lock, as making may take long; a maker answers alike on every call.
    std::string value = make();
    std::lock_guard lock(settingsMutex());
    // If set or clearOverrides removed the maker while it ran, the made value goes back to this
    // caller but is not kept.
    if (auto it = makers().find(name); it != makers().end()) {
      makers().erase(it);
      overrides()[name] = value;
    }
    return value;
  }
  if (const char* value = std::getenv(name.c_str())) return std::string(value);
  return std::nullopt;
}

std::string Settings::get(const std::string& name, const std::string& fallback) {
  auto value = get(name);
  // An empty value counts as unset, so a variable set to an empty text gets the fallback.
  return value && !value->empty() ? *value : fallback;
}

void Settings::set(const std::string& name, std::optional<std::string> value) {
  std::lock_guard lock(settingsMutex());
  makers().erase(name);
  if (value) {
    overrides()[name] = *value;
  } else {
    overrides().erase(name);
  }
}

void Settings::setMadeOnFirstRead(const std::string& name, std::function<std::string()> make) {
  std::lock_guard lock(settingsMutex());
  overrides().erase(name);
  makers()[name] = std::move(make);
}

void Settings::clearOverrides() {
  std::lock_guard lock(settingsMutex());
  overrides().clear();
  makers().clear();
}

}  // namespace platform
