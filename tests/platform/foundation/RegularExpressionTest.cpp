#include "platform/foundation/RegularExpression.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

TEST(RegularExpressionTest, MatchesWholeTextsCharacterByCharacter) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  const Case cases[] = {
      {"^.$", "中", true},  // three bytes, one character
      {"^..$", "中", false},
      {"^1.$", "1😀", true},  // four bytes, one character
      {"^1[^4]$", "1中", true},
      {"^1[^4]$", "14", false},
      {"a\\d", "a5", true},
      {"a\\d", "a５", false},  // full-width digit
      {"b", "abc", false},     // part of the text is not enough
      {"^a.c$", "a\nc", false},
      {"", "", true},
      {"^.$", "\xE4\xB8", false},  // cut UTF-8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RegularExpression(c.pattern).matchesWholeText(c.text), c.matches) << c.pattern << " on " << c.text;
  }
}

TEST(RegularExpressionTest, RejectsBadPatterns) {
  for (const char* pattern : {"(unclosed", "\xFF", "a{2,1}"}) {
    EXPECT_THROW(RegularExpression{pattern}, std::invalid_argument) << pattern;
  }
}

// Matching time and stack grow no faster than the text: a megabyte is no risk.
TEST(RegularExpressionTest, MatchesMegabyteTexts) {
  const std::string digits(1 << 20, '5');
  const std::string chinese = [] {
    std::string text;
    while (text.size() < (1u << 20)) text += "中";
    return text;
  }();
  EXPECT_TRUE(RegularExpression("(5|6)*").matchesWholeText(digits));
  const RegularExpression mobileNumber(R"(^((145|147)|(15[^4])|(17[6-8])|((13|18)[0-9]))\d{8}$)");
  EXPECT_FALSE(mobileNumber.matchesWholeText("13" + digits));
  EXPECT_TRUE(mobileNumber.matchesWholeText("15中" + digits.substr(0, 8)));
  EXPECT_TRUE(RegularExpression("^(.)+$").matchesWholeText(chinese));
  EXPECT_FALSE(RegularExpression("^(.)+$").matchesWholeText(chinese + "\xE4"));
}

}  // namespace
}  // namespace platform
