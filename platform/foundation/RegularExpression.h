#pragma once

#include <regex>
#include <string>
#include <string_view>

namespace platform {

// A regular expression (ECMAScript syntax) matched against whole texts. It works on
// characters, not bytes, so "." or "[^4]" takes one Chinese character as the phone does;
// "\d" is one of "0".."9".
class RegularExpression {
 public:
  // Throws std::regex_error for a pattern that does not compile, std::invalid_argument for one
  // that is not UTF-8.
  explicit RegularExpression(std::string_view pattern);

  // Whether the whole UTF-8 text matches; text that is not UTF-8 never does.
  bool matchesWholeText(std::string_view text) const;

 private:
  std::wregex compiled_;
};

}  // namespace platform
