/*
 * Checks base64Decode on a table of texts and expected bytes, where nullopt means the text is
 * refused. Whitespace is skipped. A missing "=" pad, data after padding, the '-' and '_'
 * characters and any other byte outside the alphabet make the whole text fail.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/Base64.h"

namespace movira {
namespace {

TEST(Base64, DecodesTheStandardAlphabetAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"QUJD", "ABC"},
      {"QQ==", "A"},
      {"QUI=", "AB"},
      {"+/8=", "\xFB\xFF"},
      {"QUJD\nRA==", "ABCD"},
      {"QU JD\r\n", "ABC"},
      {"QQ", std::nullopt},
      {"QUJ=RA==", std::nullopt},
      {"QUJDRA==QQ==", std::nullopt},
      {"QUJD-", std::nullopt},
      {"QUJD-RA==", std::nullopt},
      {"-QUJD", std::nullopt},
      {"QUJD_w==", std::nullopt},
      {"QUJD!", std::nullopt},
      {"QUJD\xE2\x80\x8B", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
}

}  // namespace
}  // namespace movira
