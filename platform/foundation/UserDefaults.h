#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Json.h"

namespace platform {

// The app's user defaults: one JSON object in "defaults.json" in the app's home folder (the
// setting MOVIRA_HOME, else the user's XDG data folder). Every change rewrites the file
// through a temporary file and a rename, both flushed to the disk before the change returns,
// so neither a crash nor a power cut leaves half a file or loses a change; temporary files
// that killed writers left are removed at start. A damaged file is kept aside under another
// name, reported in the log and read as empty. Thread-safe.
class UserDefaults {
 public:
  static UserDefaults& standard();
  // Makes the next access read the file again, as a restart of the app would.
  static void resetStandard();
  // The app's home folder, where the defaults file lies.
  static std::filesystem::path homeFolder();

  std::optional<Json> objectForKey(const std::string& key);
  // A text value, or a number in its text form.
  std::optional<std::string> stringForKey(const std::string& key);
  // Storing null removes the key.
  void setObjectForKey(Json value, const std::string& key);
  void removeObjectForKey(const std::string& key);

 private:
  UserDefaults() = default;
  void reset();
  void loadLocked();
  void saveLocked();
  void keepDamagedFileAside();

  std::mutex mutex_;
  bool loaded_ = false;
  // False when a damaged file could not be moved aside: it must not be written over.
  bool writable_ = true;
  std::filesystem::path file_;
  Json values_ = Json::object();
};

}  // namespace platform
