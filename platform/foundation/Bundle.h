#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// The main bundle's info values ("CFBundleShortVersionString" and the like). The app
// registers them at start; nothing is compiled in here.
class Bundle {
 public:
  static Bundle& main();

  std::optional<std::string> infoValue(const std::string& key) const;
  void setInfoValue(const std::string& key, std::string value);

 private:
  Bundle() = default;

  mutable std::mutex mutex_;
  std::map<std::string, std::string> values_;
};

}  // namespace platform
