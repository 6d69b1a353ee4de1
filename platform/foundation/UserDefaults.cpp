#include "platform/foundation/UserDefaults.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return !out.fail();
}

}  // namespace

fs::path UserDefaults::homeFolder() {
  const std::string home = Settings::get("MOVIRA_HOME", "");
  if (!home.empty()) return home;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return fs::path(data) / "movira";
  const char* user = std::getenv("HOME");
  return fs::path(user && *user ? user : ".") / ".local" / "share" / "movira";
}

UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  return defaults;
}

void UserDefaults::resetStandard() { standard().reset(); }

void UserDefaults::reset() {
  std::lock_guard lock(mutex_);
  loaded_ = false;
}

std::optional<Json> UserDefaults::objectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  loadLocked();
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return *it;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
  const auto value = objectForKey(key);
  return value ? textOf(*value) : std::nullopt;
}

void UserDefaults::setObjectForKey(Json value, const std::string& key) {
  if (value.is_null()) {
    removeObjectForKey(key);
    return;
  }
  std::lock_guard lock(mutex_);
  loadLocked();
  values_[key] = std::move(value);
  saveLocked();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard lock(mutex_);
  loadLocked();
  if (values_.erase(key) > 0) saveLocked();
}

void UserDefaults::loadLocked() {
  if (loaded_) return;
  loaded_ = true;
  writable_ = true;
  values_ = Json::object();
  file_ = homeFolder() / "defaults.json";
  std::error_code error;
  if (!fs::exists(file_, error)) return;
  if (const auto text = readFile(file_)) {
    Json parsed = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) {
      values_ = std::move(parsed);
      return;
    }
  }
  keepDamagedFileAside();
}

void UserDefaults::keepDamagedFileAside() {
  std::error_code error;
  for (int n = 1;; ++n) {
    fs::path aside = file_;
    aside += ".damaged-" + std::to_string(n);
    if (fs::exists(aside, error)) continue;
    fs::rename(file_, aside, error);
    if (!error) {
      logLine("UserDefaults: " + file_.string() + " could not be read; kept aside as " + aside.string() +
              ", starting empty");
      return;
    }
    // Never write over what could not be moved: changes stay in memory until the next start.
    writable_ = false;
    logLine("UserDefaults: " + file_.string() + " could not be read nor moved aside (" + error.message() +
            "); changes will not be saved");
    return;
  }
}

void UserDefaults::saveLocked() {
  if (!writable_) return;
  std::error_code error;
  fs::create_directories(file_.parent_path(), error);
  fs::path temp = file_;
  temp += ".tmp-" + std::to_string(::getpid());
  const std::string text = values_.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  const bool written = writeFile(temp, text);
  if (written) fs::rename(temp, file_, error);
  if (!written || error) {
    logLine("UserDefaults: could not write " + file_.string());
    fs::remove(temp, error);
  }
}

}  // namespace platform
