#include "platform/foundation/RegularExpression.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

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
  EXPECT_THROW(RegularExpression("(unclosed"), std::regex_error);
  EXPECT_THROW(RegularExpression("\xFF"), std::invalid_argument);
}

}  // namespace
}  // namespace platform
