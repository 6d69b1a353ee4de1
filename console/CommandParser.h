#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace movira {

// A command that cannot be carried out, with the reason a person needs to fix it.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class CommandKind {
  Show,
  Tap,
  Hold,
  Swipe,
  Back,
  Type,
  Paste,
  Clear,
  Return,
  Select,
  Alert,
  Wait,
  Locate,
  LocateFail,
  Push,
  Open,
  Network,
  PushClient,
  Camera,
  Payment,
  Server,
  Help,
  Quit,
};

struct Command {
  CommandKind kind;
  // The line as given, for the echo and for messages.
  std::string line;
  // Words first; a trailing text keeps its inner spaces.
  std::vector<std::string> arguments;
};

// One command a line: a name, then words (a word in double quotes may hold spaces, with \"
// and \\ inside), and for some commands a text that runs to the end of the line (in double
// quotes to keep leading or trailing blanks).
class CommandParser {
 public:
  // Nothing for a blank line or a comment starting with "#". Throws CommandError for an
  // unknown command or missing or extra arguments.
  static std::optional<Command> parse(const std::string& line);

  // Every command with its arguments, one a line, within 80 columns.
  static std::string usage();
  // The commands' names only, a few to a line, and what a target is: for a short help.
  static std::string names();
};

}  // namespace movira
