#pragma once

#include <string>

namespace platform {

// The phone itself.
class Device {
 public:
  // The system's version text, such as "8.1": the setting MOVIRA_SYSTEM_VERSION, so that a
  // test or the terminal front end can pretend an older system.
  static std::string systemVersion();
};

}  // namespace platform
