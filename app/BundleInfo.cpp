/*
 * Publishes kShortVersion as the main bundle's short version string.
 */
#include "app/BundleInfo.h"

#include "platform/foundation/Bundle.h"

namespace movira {

void registerBundleInfo() { platform::Bundle::main().setInfoValue("CFBundleShortVersionString", kShortVersion); }

}  // namespace movira
