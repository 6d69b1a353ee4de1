#pragma once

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
  static void clearOverrides();
};

}  // namespace platform
