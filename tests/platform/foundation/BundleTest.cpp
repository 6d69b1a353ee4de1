/*
 * Checks that the main bundle gives nothing for an unset info key and that the last setInfoValue
 * for a key wins.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Bundle.h"

using namespace platform;

TEST(Bundle, GivesTheInfoValuesTheAppRegistered) {
  auto& bundle = Bundle::main();
  EXPECT_FALSE(bundle.infoValue("NoSuchKey"));
  bundle.setInfoValue("CFBundleShortVersionString", "1.0");
  bundle.setInfoValue("CFBundleShortVersionString", "1.2.3");
  EXPECT_EQ(bundle.infoValue("CFBundleShortVersionString"), "1.2.3");
}
