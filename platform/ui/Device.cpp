/*
 * Reads the system version text from the settings, with the default as the fallback.
 */
#include "platform/ui/Device.h"

#include "platform/foundation/Settings.h"

namespace platform {

namespace {
constexpr const char* kDefaultSystemVersion = "8.1";
}

std::string Device::systemVersion() { return Settings::get("MOVIRA_SYSTEM_VERSION", kDefaultSystemVersion); }

}  // namespace platform
