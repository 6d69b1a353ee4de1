#pragma once

#include <memory>
#include <string_view>

namespace re2 {
class RE2;
}

namespace platform {

// A regular expression (RE2 syntax) matched against whole UTF-8 texts in time linear in the
// text. It works on characters, not bytes, so "." or "[^4]" takes one Chinese character as
// the phone does; "\d" is one of "0".."9".
class RegularExpression {
 public:
  // Throws std::invalid_argument for a pattern that does not compile or is not UTF-8.
  explicit RegularExpression(std::string_view pattern);
  ~RegularExpression();

  // Whether the whole UTF-8 text matches; text that is not UTF-8 never does.
  bool matchesWholeText(std::string_view text) const;

 private:
  std::unique_ptr<const re2::RE2> compiled_;
};

}  // namespace platform
