/*
 * Tests Settings, where a value set in code beats the environment variable of the same name, an
 * empty value counts as missing only when a fallback is given, and a maker registered with
 * setMadeOnFirstRead runs once, on the first read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/foundation/Settings.h"

using namespace platform;

TEST(Settings, AnOverrideBeatsTheEnvironmentAndAnEmptyValueTakesTheFallback) {
  constexpr const char* kName = "MOVIRA_SETTINGS_TEST";
  const struct {
    std::optional<std::string> environment, override_;
    std::optional<std::string> value;
    std::string withFallback;
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, "fallback"},
      {"env", std::nullopt, "env", "env"},
      {"env", "set", "set", "set"},
      {std::nullopt, "set", "set", "set"},
      {"env", "", "", "fallback"},
      {"", std::nullopt, "", "fallback"},
  };
  for (const auto& c : cases) {
    // The overwrite flag 1 replaces whatever the previous row left, so each row starts from its
    // own environment.
    c.environment ? setenv(kName, c.environment->c_str(), 1) : unsetenv(kName);
    // set runs for every row, with nullopt clearing the previous row's override.
    Settings::set(kName, c.override_);
    EXPECT_EQ(Settings::get(kName), c.value) << c.environment.value_or("(unset)") << " / " << c.override_.value_or("(none)");
    EXPECT_EQ(Settings::get(kName, "fallback"), c.withFallback);
  }
  Settings::set(kName, std::nullopt);
  // The last row left the variable at "", so get gives "" here rather than nullopt.
  EXPECT_EQ(Settings::get(kName), "") << "removing the override shows the environment again";
  unsetenv(kName);
}

TEST(Settings, AValueMadeOnFirstReadIsMadeOnceAndGivesWayToASetOne) {
  constexpr const char* kName = "MOVIRA_SETTINGS_MADE_TEST";
  int made = 0;
  Settings::setMadeOnFirstRead(kName, [&made] {
    ++made;
    return std::string("made");
  });
  EXPECT_EQ(made, 0) << "nothing is made before it is read";
  EXPECT_EQ(Settings::get(kName), "made");
  EXPECT_EQ(Settings::get(kName, "fallback"), "made");
  EXPECT_EQ(made, 1);

  // A maker registered after the value was made does not run, and the set that follows replaces
  // the value.
  Settings::setMadeOnFirstRead(kName, [&made] {
    ++made;
    return std::string("again");
  });
  Settings::set(kName, "set");
  EXPECT_EQ(Settings::get(kName), "set");
  Settings::setMadeOnFirstRead(kName, [&made] {
    ++made;
    return std::string("again");
  });
  // After clearOverrides the read gives nullopt and made stays 1, so neither the made value nor
  // the makers registered later survive it.
  Settings::clearOverrides();
  EXPECT_EQ(Settings::get(kName), std::nullopt);
  EXPECT_EQ(made, 1);
}
