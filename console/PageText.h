#pragma once

#include <optional>
#include <string>
#include <vector>

namespace movira {

// What a person reads of a page that a web view shows.
struct PageText {
  std::optional<std::string> title;
  // One line per block (heading, paragraph, list item, table row), in document order.
  std::vector<std::string> lines;

  // An HTML page (or one whose type the server did not name) is parsed: its title, and the
  // text that shows, leaving out scripts, styles and the head. Any other page is its text as
  // it came, line by line. Control characters never reach the terminal.
  static PageText of(const std::string& content, const std::string& mimeType);
};

}  // namespace movira
