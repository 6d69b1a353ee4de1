/*
 * Parses one console line into a Command. The first word is looked up, after two aliases are
 * applied, in a fixed table of syntaxes, and each argument slot that syntax lists is read by a
 * Scanner as either a single word or the rest of the line. Blank lines and lines whose first word
 * starts with # yield no command. Unknown names, missing or extra arguments, and unclosed quotes
 * throw CommandError. The same table produces the help text from usage() and the wrapped list of
 * names from names().
 */
#include "console/CommandParser.h"

#include <array>
#include <cctype>

#include "console/TargetHints.h"

namespace movira {

namespace {

// Text slots consume everything left on the line. Any slot after a Text slot would therefore find
// the scanner at its end.
enum class Argument { Word, OptionalWord, Text, OptionalText };

struct Syntax {
  const char* name;
  CommandKind kind;
  std::vector<Argument> arguments;
  // The text before the first double space is the form quoted in error messages. For example,
  // "type T TEXT" is taken from the type entry.
  const char* usage;
  // Told on another command's line in the list, which fills a terminal.
  bool listedApart = true;
};

const std::vector<Syntax>& syntaxes() {
  using A = Argument;
  // Order matters here: names() lists commands in this order, and find returns the first entry
  // whose name matches.
  static const std::vector<Syntax> all = {
      {"show", CommandKind::Show, {}, "show                    draw the screen again"},
      {"tap", CommandKind::Tap, {A::Word}, "tap T                   tap a view"},
      {"hold", CommandKind::Hold, {A::Word}, "hold T                  press a view for a second"},
      {"swipe",
       CommandKind::Swipe,
       {A::Word, A::OptionalWord},
       "swipe right|left|up|down [T]  swipe the screen (or T)"},
      {"back", CommandKind::Back, {}, "back                    the navigation bar's back button"},
      {"type", CommandKind::Type, {A::Word, A::Text}, "type T TEXT             type into a field key by key"},
      {"paste", CommandKind::Paste, {A::Word, A::Text}, "paste T TEXT            paste into a field"},
      {"clear", CommandKind::Clear, {A::Word}, "clear T                 empty a field"},
      {"return", CommandKind::Return, {A::Word}, "return T                press the return key in a field"},
      {"select", CommandKind::Select, {A::Word, A::Word}, "select TABLE N          select row N (0 is the top row)"},
      {"alert",
       CommandKind::Alert,
       {A::Text},
       "alert B                 press button B (title or index) of the top alert"},
      {"wait", CommandKind::Wait, {A::Word}, "wait S                  let S seconds pass"},
      {"locate",
       CommandKind::Locate,
       {A::Word, A::Word, A::OptionalText},
       "locate LAT LON [ADDRESS]  a position fix; locate-fail: locating fails"},
      {"locate-fail", CommandKind::LocateFail, {}, "locate-fail             locating fails", false},
      {"push", CommandKind::Push, {A::Text}, "push JSON               a remote notification arrives"},
      {"open", CommandKind::Open, {A::Text}, "open URL                another app opens a URL of this app"},
      {"network", CommandKind::Network, {A::Word}, "network ok|down         the map service reports the network"},
      {"push-client",
       CommandKind::PushClient,
       {A::Word, A::OptionalText},
       "push-client E [JSON]    connection event E: setup|close|register|login|message"},
      {"camera",
       CommandKind::Camera,
       {A::Text},
       "camera FILE             the running barcode reader sees a PNG or JPEG picture"},
      {"payment",
       CommandKind::Payment,
       {A::Word},
       "payment approve|cancel|fail  answer the payment waiting in the payment app"},
      {"server", CommandKind::Server, {}, "server                  the back end's address"},
      {"help", CommandKind::Help, {}, "help                    this list"},
      {"quit", CommandKind::Quit, {}, "quit                    end the program"},
  };
  return all;
}

const Syntax* find(const std::string& name) {
  // "exit" is treated as "quit" and "?" as "help" before the table is searched.
  static const std::array<std::pair<const char*, const char*>, 2> aliases{{{"exit", "quit"}, {"?", "help"}}};
  std::string wanted = name;
  for (const auto& [alias, real] : aliases)
    if (wanted == alias) wanted = real;
  for (const auto& syntax : syntaxes())
    if (wanted == syntax.name) return &syntax;
  return nullptr;
}

class Scanner {
 public:
  explicit Scanner(const std::string& text) : text_(text) {}

  // Skipping blanks here is a deliberate side effect, so the next word() or rest() starts at a
  // non-blank character.
  bool atEnd() {
    skipBlanks();
    return pos_ >= text_.size();
  }

  std::string word() {
    skipBlanks();
    // A word that opens with a quote is read up to its closing quote, escapes included. For
    // example, "A B" in quotes yields one word, A B.
    if (text_[pos_] == '"') return quoted();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // The rest of the line; in quotes when the quotes enclose all of it.
  std::string rest() {
    skipBlanks();
    // Trailing blanks are trimmed from the end of the line before anything is returned.
    std::size_t end = text_.size();
    while (end > pos_ && std::isspace(static_cast<unsigned char>(text_[end - 1]))) --end;
    const std::string remaining = text_.substr(pos_, end - pos_);
    // A quoted rest is unquoted only when the quotes enclose all of it. For example, "a b" in
    // quotes gives a b, while "a" b is returned verbatim. An unclosed quote throws from quoted().
    if (!remaining.empty() && remaining.front() == '"') {
      Scanner inner(remaining);
      const std::string unquoted = inner.quoted();
      if (inner.atEnd()) {
        // The position is moved to the end, so the scanner reports atEnd afterwards and any
        // further argument counts as missing.
        pos_ = text_.size();
        return unquoted;
      }
    }
    pos_ = text_.size();
    return remaining;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }

  std::string quoted() {
    std::string out;
    // Reading starts just past the opening quote. A backslash makes the next character literal, so
    // a\"b gives a"b, and a backslash at the very end is kept as itself.
    for (++pos_; pos_ < text_.size(); ++pos_) {
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\' && pos_ + 1 < text_.size()) ++pos_;
      out += text_[pos_];
    }
    throw CommandError("a quote is not closed");
  }

  // The scanner only refers to its text, so the string must outlive the scanner. In rest(), the
  // local remaining outlives inner.
  const std::string& text_;
  std::size_t pos_ = 0;
};

constexpr const char* kTargets = "T: identifier, exact text, TABLE[N], KIND[N] as drawn, X[N].ID; N counts from 0\n";

std::string usageOf(const Syntax& syntax) {
  const std::string line = syntax.usage;
  // When the line has no double space, find returns npos and substr keeps the whole line.
  const auto gap = line.find("  ");
  return line.substr(0, gap);
}

}  // namespace

std::optional<Command> CommandParser::parse(const std::string& line) {
  Scanner scanner(line);
  if (scanner.atEnd()) return std::nullopt;
  const std::string name = scanner.word();
  // A first word starting with # makes the whole line a comment.
  if (name.starts_with('#')) return std::nullopt;
  const Syntax* syntax = find(name);
  if (!syntax) {
    std::vector<std::string> names;
    for (const auto& known : syntaxes()) names.emplace_back(known.name);
    // The nearest known command name, if any, is added to the message as a hint.
    throw CommandError("unknown command \"" + name + "\"" + TargetHints::nearest(names, name) +
                       " (help lists the commands)");
  }

  // The command keeps the whole original line beside its parsed arguments.
  Command command{syntax->kind, line, {}};
  for (const Argument argument : syntax->arguments) {
    const bool optional = argument == Argument::OptionalWord || argument == Argument::OptionalText;
    if (scanner.atEnd()) {
      // Running out of input at an optional slot ends argument reading. For example, "locate 39.9
      // 116.4" yields two arguments and no address.
      if (optional) break;
      throw CommandError("missing arguments; usage: " + usageOf(*syntax));
    }
    const bool text = argument == Argument::Text || argument == Argument::OptionalText;
    // For "type Address 东a 城b", the arguments are "Address" and "东a 城b".
    command.arguments.push_back(text ? scanner.rest() : scanner.word());
  }
  // Words left over after every slot has been filled, as in "tap A B", are rejected.
  if (!scanner.atEnd()) throw CommandError("too many arguments; usage: " + usageOf(*syntax));
  return command;
}

std::string CommandParser::usage() {
  std::string out;
  for (const auto& syntax : syntaxes())
    if (syntax.listedApart) out += std::string(syntax.usage) + "\n";
  return out + kTargets;
}

std::string CommandParser::names() {
  constexpr std::size_t kWidth = 79;
  std::string out;
  std::string line;
  for (const auto& syntax : syntaxes()) {
    // A line is broken before a name that, together with its separating space, would push the line
    // past 79 characters.
    if (!line.empty() && line.size() + 1 + std::string(syntax.name).size() > kWidth) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + std::string(syntax.name);
  }
  // The last partial line is always added, followed by the shared note on targets.
  return out + line + "\n" + kTargets;
}

}  // namespace movira
