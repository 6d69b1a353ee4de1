/*
 * Tests the text helpers: UTF-16 counting and cutting over UTF-8 that may hold stray bytes, UTF-8
 * validation, lenient leading-number readers for texts and Json values, strict whole-text parsers,
 * and fixed-point formatting.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/foundation/Text.h"

using namespace platform;

TEST(Text, Utf16LengthCountsSurrogatePairsTwiceAndStrayBytesOnce) {
  const struct {
    std::string text;
    size_t units;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"快递费", 3},                // three bytes each, one unit each
      {"\xF0\x9F\x98\x80", 2},      // an emoji outside the basic plane
      {"a\xC3\xA9\xF0\x9F\x98\x80" "b", 5},
      {"\xFF" "a", 2},              // a stray byte
      {"\xE5\xBF", 2},              // a cut-off sequence: two stray bytes
  };
  // The mixed row counts a, é, the two-unit emoji and b as 1+1+2+1 = 5; each byte that starts no
  // complete sequence counts as one unit.
  for (const auto& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Text, ValidUtf8RejectsOverlongSurrogateAndCutSequences) {
  EXPECT_TRUE(isValidUtf8("快递 abc \xF0\x9F\x98\x80"));
  for (const std::string bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE5\xBF", "\x80"}) {
    EXPECT_FALSE(isValidUtf8(bad)) << testing::PrintToString(bad);
  }
}

TEST(Text, IntegerValueReadsTheLeadingDecimalInteger) {
  const struct {
    std::optional<std::string> text;
    long long value;
  } cases[] = {
      {"1", 1},          {"01", 1},     {"1.5", 1},   {"", 0},   {"a", 0},   {std::nullopt, 0},
      {"  \t-12x", -12}, {"+7", 7},     {"- 3", 0},   {"+-3", 0}, {"1 2", 1}, {"x1", 0},
      {"99999999999999999999", std::numeric_limits<long long>::max()},
      {"-99999999999999999999", std::numeric_limits<long long>::min()},
      {"-9223372036854775808", std::numeric_limits<long long>::min()},
  };
  // Leading whitespace and one sign are read, digits stop at the first non-digit, no digits or an
  // absent text give 0, and values past the range clamp to the long long limits.
  for (const auto& c : cases) EXPECT_EQ(integerValue(c.text), c.value) << c.text.value_or("(absent)");
  // A plain std::string is accepted too.
  EXPECT_EQ(integerValue(std::string("12")), 12);
}

TEST(Text, IntegerValueOfJsonTakesNumbersAndTexts) {
  const struct {
    Json value;
    long long integer;
  } cases[] = {
      {1, 1}, {"9000", 9000}, {" 3 ", 3}, {1.9, 1}, {-1.9, -1}, {true, 1},
      {nullptr, 0}, {"abc", 0}, {Json::object(), 0}, {Json::array({1}), 0},
  };
  // Numbers truncate toward zero (1.9 gives 1, -1.9 gives -1), true gives 1, texts use the
  // leading-integer reading, and null, objects and arrays give 0.
  for (const auto& c : cases) EXPECT_EQ(integerValue(c.value), c.integer) << c.value.dump();
}

TEST(Text, FloatValueIsSinglePrecisionFromNumbersAndTexts) {
  const struct {
    Json value;
    float number;
  } cases[] = {
      {31.123456789, 31.123456789f}, {"31.123456789", 31.123456789f}, {" -121.5abc", -121.5f},
      {"+.5", 0.5f}, {"1e2", 100.0f}, {5, 5.0f}, {"abc", 0}, {"inf", 0}, {"nan", 0}, {"0x1p3", 0},
      {".", 0}, {nullptr, 0}, {Json::object(), 0},
  };
  // Only decimal forms count: inf, nan and hexadecimal floats give 0, while "+.5" and exponents
  // are read.
  for (const auto& c : cases) EXPECT_EQ(floatValue(c.value), c.number) << c.value.dump();
}

TEST(Text, DecimalReadingKeepsANumberOutOfRangeOutOfRange) {
  constexpr double kHuge = std::numeric_limits<double>::infinity();
  constexpr float kHugeFloat = std::numeric_limits<float>::infinity();
  const std::string digits400 = "1" + std::string(399, '0');
  // Out-of-range values become infinities and too-small ones 0; "0.0001e312" is 1e308, finite as a
  // double but past float's range, so floatValue gives infinity, and the exponent in digits400 +
  // "e-399" brings the value back to 1.
  const struct {
    Json value;
    double asDouble;
    float asFloat;
  } cases[] = {
      {digits400, kHuge, kHugeFloat},
      {"-" + digits400, -kHuge, -kHugeFloat},
      {" +" + digits400 + ".5kg", kHuge, kHugeFloat},
      {"1e400", kHuge, kHugeFloat},
      {"0.0001e313", kHuge, kHugeFloat},
      {"0.0001e312", 1e308, kHugeFloat},
      {digits400 + "e-90", kHuge, kHugeFloat},
      {digits400 + "e-399", 1, 1},
      {"1e39", 1e39, kHugeFloat},
      {"-1e39", -1e39, -kHugeFloat},
      {"1e-400", 0, 0},
      {"-1e-400", 0, 0},
      {"0." + std::string(400, '0') + "1", 0, 0},
      {"1e-50", 1e-50, 0},
      {"inf", 0, 0},
      {"-inf", 0, 0},
      {"infinity", 0, 0},
      {"nan", 0, 0},
      {"0x10", 0, 0},
      {"0x1p3", 0, 0},
      {"+5", 5, 5},
      {"-5", -5, -5},
      {"--5", 0, 0},
      {"0.12345678901234567890123", 0.12345678901234567890123, 0.12345678901234567890123f},
      {"1.2.3", 1.2, 1.2f},
      {"12.50元", 12.5, 12.5f},
      {1e300, 1e300, kHugeFloat},
      {-1e300, -1e300, -kHugeFloat},
  };
  // The 400-digit cases would flood failure messages, so only the first 40 characters are shown.
  for (const auto& c : cases) {
    const std::string shown = c.value.dump().substr(0, 40);
    EXPECT_EQ(doubleValue(c.value), c.asDouble) << shown;
    EXPECT_EQ(floatValue(c.value), c.asFloat) << shown;
  }
}

TEST(Text, TextOfGivesTheTextFormOfTextsAndNumbers) {
  const struct {
    Json value;
    std::optional<std::string> text;
  } cases[] = {
      {"ok", "ok"}, {"", ""}, {12, "12"}, {-3, "-3"}, {12.5, "12.5"}, {12.0, "12"},
      {13800138000, "13800138000"}, {true, "1"}, {nullptr, std::nullopt},
      {Json::object(), std::nullopt}, {Json::array(), std::nullopt},
  };
  // Integral values print without a decimal point, 12.0 as "12" and true as "1"; null, objects and
  // arrays have no text form.
  for (const auto& c : cases) EXPECT_EQ(textOf(c.value), c.text) << c.value.dump();
}

TEST(Text, FormatFixedRendersLikePercentF) {
  EXPECT_EQ(formatFixed(31.2), "31.200000");
  EXPECT_EQ(formatFixed(-121.4737), "-121.473700");
  EXPECT_EQ(formatFixed(4.5, 1), "4.5");
  EXPECT_EQ(formatFixed(0.125, 2), "0.12");  // round half to even, as printf does
  // 1e20 is exact as a double, so all 21 digits print.
  EXPECT_EQ(formatFixed(1e20, 0), "100000000000000000000");
}

TEST(Text, ParsesOnlyAWholeTextAsANumber) {
  struct Case {
    const char* text;
    std::optional<double> number;
    std::optional<int> integer;
  };
  const Case cases[] = {
      {"12", 12, 12},     {"-3", -3, -3},        {"2.5", 2.5, std::nullopt}, {"", std::nullopt, std::nullopt},
      {" 1", std::nullopt, std::nullopt},        {"1 ", std::nullopt, std::nullopt},
      {"5s", std::nullopt, std::nullopt},        {"inf", std::nullopt, std::nullopt},
      {"99999999999", 99999999999.0, std::nullopt},
  };
  // Unlike the leading readers these want the whole text: any space or suffix gives nullopt, and
  // parseInteger also refuses 2.5 and 99999999999, which exceeds int.
  for (const auto& c : cases) {
    EXPECT_EQ(platform::parseNumber(c.text), c.number) << c.text;
    EXPECT_EQ(platform::parseInteger(c.text), c.integer) << c.text;
  }
}

TEST(Text, CutsAtAUtf16CountWithoutSplittingACharacter) {
  struct Case {
    const char* text;
    size_t units;
    const char* prefix;
  };
  const Case cases[] = {
      {"abc", 2, "ab"},         {"abc", 5, "abc"},      {"好的", 1, "好"},
      {"a😀b", 2, "a"},          {"a😀b", 3, "a😀"},       {"😀", 1, ""},
      {"a\xff" "b", 2, "a\xff"}, {"", 3, ""},
  };
  // The cut backs off to the last whole character: one unit of "😀" gives "" because the emoji
  // needs two, while a stray byte counts as one unit and can be kept.
  for (const auto& c : cases) EXPECT_EQ(platform::utf16Prefix(c.text, c.units), c.prefix) << c.text << " " << c.units;
}
