/*
 * Checks FormFields against urlencoded bodies and parsePlace against the app's
 * ";;latitude;longitude" text, each as a table of inputs and expected results. In both tables
 * std::nullopt means no value at all.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "devserver/FormFields.h"
#include "devserver/Geo.h"

namespace devserver {
namespace {

struct FieldCase {
  std::string body;
  std::string key;
  // nullopt when the key is absent, "" when it is present but empty.
  std::optional<std::string> expected;
};

TEST(FormFields, DecodesWhatAFormEncoderSends) {
  // "+" decodes to a space, a bare key counts as empty, the first of duplicate keys wins, empty
  // segments are skipped, and keys are decoded too.
  const FieldCase cases[] = {
      {"site=a%26b%3Dc%2Bd%25e", "site", "a&b=c+d%e"},
      {"site=%E5%BF%AB%E9%80%92%E8%B4%B9", "site", "快递费"},
      {"site=two+words", "site", "two words"},
      {"a=1&site=&b=2", "site", ""},
      {"site", "site", ""},
      {"site=1&site=2", "site", "1"},
      {"&&site=x&&", "site", "x"},
      {"a=1", "site", std::nullopt},
      {"", "site", std::nullopt},
      // A "%" that starts no escape stays as it came.
      {"site=100%", "site", "100%"},
      {"site=%zz%4", "site", "%zz%4"},
      {"si%74e=key+decoded", "site", "key decoded"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormFields::parse(c.body).value(c.key), c.expected) << c.body;
  }
}

TEST(FormFields, NamesTheMissingKeysInOrder) {
  const auto form = FormFields::parse("tel=1&coords=");
  // Keys come back in the order asked; "coords=" is present, though empty, so it is not missing.
  EXPECT_EQ(form.missing({"tel", "site", "coords", "imei"}),
            (std::vector<std::string>{"site", "imei"}));
}

TEST(Geo, ReadsOnlyTheAppsPositionText) {
  const struct {
    std::string text;
    std::optional<std::pair<double, double>> expected;
  } cases[] = {
      {";;39.915000;116.404000", std::pair{39.915, 116.404}},
      {";;-33.868800;-151.209300", std::pair{-33.8688, -151.2093}},
      {";;90.000000;180.000000", std::pair{90.0, 180.0}},
      {";;90.000001;0.000000", std::nullopt},
      {";;0.000000;180.5", std::nullopt},
      {"39.915000;116.404000", std::nullopt},
      {";;39.915000", std::nullopt},
      {";;39.915000;116.404000;", std::nullopt},
      {";;north;east", std::nullopt},
      {";;nan;0", std::nullopt},
      {";; 39.9;116.4", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto position = parsePlace(c.text);
    // ASSERT stops the case before a missing expected value is dereferenced.
    ASSERT_EQ(position.has_value(), c.expected.has_value()) << c.text;
    if (position) {
      EXPECT_DOUBLE_EQ(position->latitude, c.expected->first) << c.text;
      EXPECT_DOUBLE_EQ(position->longitude, c.expected->second) << c.text;
    }
  }
}

}  // namespace
}  // namespace devserver
