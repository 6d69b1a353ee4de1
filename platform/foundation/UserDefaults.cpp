#include "platform/foundation/UserDefaults.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/foundation/Log.h"
#include "platform/foundation/PrivateFolder.h"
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

constexpr std::string_view kTempInfix = ".tmp-";

// Writes the whole text and flushes it to the disk before returning true.
bool writeFileDurably(const fs::path& file, const std::string& text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool written = true;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  written = written && ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

// Makes the folder's entries (a rename into it, a new subfolder) survive a power cut.
bool syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool processIsAlive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// A temporary file of a writer that was killed holds a whole copy of the values (the phone
// number among them); one whose writer still runs may be renamed into place any moment.
void removeStaleTempFiles(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTempInfix);
  std::error_code error;
  for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const auto pid = parseInteger(std::string_view(name).substr(prefix.size()));
    // Our own number is stale too: nothing else in this process writes while we load.
    if (!pid || (*pid != ::getpid() && processIsAlive(*pid))) continue;
    std::error_code removeError;
    fs::remove(entry->path(), removeError);
  }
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
  removeStaleTempFiles(file_);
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
  const fs::path folder = file_.parent_path();
  if (makePrivateFolders(folder, error)) syncFolder(folder.parent_path());
  fs::path temp = file_;
  temp += std::string(kTempInfix) + std::to_string(::getpid());
  const std::string text = values_.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  // The new text is on the disk before its name replaces the old one, and the rename is on the
  // disk before the change counts as saved.
  const bool saved =
      writeFileDurably(temp, text) && ::rename(temp.c_str(), file_.c_str()) == 0 && syncFolder(folder);
  if (!saved) {
    logLine("UserDefaults: could not write " + file_.string());
    fs::remove(temp, error);
  }
}

}  // namespace platform
