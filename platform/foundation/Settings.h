#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// Settings are MOVIRA_* environment variables; the program's options and tests may override
// them in process.
class Settings {
 public:
  static std::optional<std::string> get(const std::string& name);
  static std::string get(const std::string& name, const std::string& fallback);
  // Overrides the environment for this process; nullopt removes the override.
  static void set(const std::string& name, std::optional<std::string> value);
  // Overrides the environment with a value that is made when the setting is first read, for a
  // value that costs much to make and may never be needed.
  static void setMadeOnFirstRead(const std::string& name, std::function<std::string()> make);
  static void clearOverrides();
};

}  // namespace platform
