/*
 * Checks the console's command parser against tables of typed lines. Each line must yield the
 * expected command kind and arguments, or no command at all for blank and '#' lines, or a thrown
 * CommandError whose text holds a given reason. Every check streams the line into its failure
 * message, so a failing row names itself. A last test measures the usage text against a terminal's
 * rows and columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/CommandParser.h"

namespace movira {
namespace {

// The rows show two ways an argument is read. A quoted argument ends at its closing quote, and
// backslash-escaped quotes inside it become plain quotes. An unquoted last argument takes the rest
// of the line as typed: "北京市 东城区  1号" keeps its double space, and the push JSON keeps its own
// quotes and spaces. Blanks around the whole line are dropped, as "  tap   send  " gives just
// "send".
TEST(CommandParserTest, SplitsWordsAndKeepsTheTextWhole) {
  struct Case {
    const char* line;
    CommandKind kind;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"show", CommandKind::Show, {}},
      {"  tap   send  ", CommandKind::Tap, {"send"}},
      {"tap \"点击 拨打\"", CommandKind::Tap, {"点击 拨打"}},
      {"tap orders[2].cancelOrder", CommandKind::Tap, {"orders[2].cancelOrder"}},
      {"type Address 北京市 东城区  1号", CommandKind::Type, {"Address", "北京市 东城区  1号"}},
      {"type Address \"   \"", CommandKind::Type, {"Address", "   "}},
      {"paste phoneNumber \"say \\\"hi\\\"\"", CommandKind::Paste, {"phoneNumber", "say \"hi\""}},
      {"swipe right", CommandKind::Swipe, {"right"}},
      {"swipe left orders", CommandKind::Swipe, {"left", "orders"}},
      {"select companyTableView 3", CommandKind::Select, {"companyTableView", "3"}},
      {"alert 点击拨打电话", CommandKind::Alert, {"点击拨打电话"}},
      {"wait 5", CommandKind::Wait, {"5"}},
      {"locate 39.9 116.4", CommandKind::Locate, {"39.9", "116.4"}},
      {"locate 39.9 116.4 北京市 东城区", CommandKind::Locate, {"39.9", "116.4", "北京市 东城区"}},
      {"locate-fail", CommandKind::LocateFail, {}},
      {"push {\"aps\": {\"alert\": \"尊敬的用户 你好\"}}",
       CommandKind::Push,
       {"{\"aps\": {\"alert\": \"尊敬的用户 你好\"}}"}},
      {"open movira://safepay/?a=1", CommandKind::Open, {"movira://safepay/?a=1"}},
      {"network down", CommandKind::Network, {"down"}},
      {"push-client login", CommandKind::PushClient, {"login"}},
      {"push-client message {\"a\": \"b c\"}", CommandKind::PushClient, {"message", "{\"a\": \"b c\"}"}},
      {"exit", CommandKind::Quit, {}},
  };
  for (const auto& c : cases) {
    const auto command = CommandParser::parse(c.line);
    // ASSERT rather than EXPECT, because the next lines dereference the result, and a missing
    // command must end the test first.
    ASSERT_TRUE(command) << c.line;
    EXPECT_EQ(command->kind, c.kind) << c.line;
    EXPECT_EQ(command->arguments, c.arguments) << c.line;
  }
}

// A '#' after leading spaces still marks a comment, and parse returns an empty result for these
// lines rather than throwing.
TEST(CommandParserTest, BlankLinesAndCommentsAreNoCommands) {
  for (const char* line : {"", "   ", "# send a parcel", "  #tap send"})
    EXPECT_FALSE(CommandParser::parse(line)) << line;
}

// The reason is matched as a substring, so the error may carry more text around it. The last row
// shows that an empty quoted first word is not skipped: it is read as the command name "" and
// refused as unknown.
TEST(CommandParserTest, RefusesWhatItCannotReadWithTheReason) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"tapp send", "unknown command \"tapp\""},  {"tap", "usage: tap T"},
      {"type phoneNumber", "usage: type T TEXT"}, {"locate 39.9", "usage: locate LAT LON [ADDRESS]"},
      {"back now", "too many arguments"},         {"select orders 1 2", "too many arguments"},
      {"tap \"send", "a quote is not closed"},   {"\"\" send", "unknown command \"\""},
  };
  for (const auto& c : cases) {
    try {
      CommandParser::parse(c.line);
      // Reached only when parse returns normally, which for these lines counts as wrongly
      // accepting them.
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const CommandError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.line << " -> " << error.what();
    }
  }
}

// The list stays in view on an 80 by 24 terminal, with a row left for the prompt.
TEST(CommandParserTest, HelpFitsAnEightyByTwentyFourTerminal) {
  const std::string help = CommandParser::usage();
  std::size_t rows = 0;
  // Each row runs from start to its '\n', and the loop stops once start passes the last newline.
  // Widths are counted in bytes of the string, so each row must stay at or below 79 bytes.
  for (std::size_t start = 0, end; start < help.size(); start = end + 1, ++rows) {
    end = help.find('\n', start);
    EXPECT_LT(end - start, 80u) << help.substr(start, end - start);
  }
  EXPECT_LE(rows, 23u) << help;
  // The help must explain the indexed target form used in lines like "tap orders[2].cancelOrder".
  EXPECT_NE(help.find("KIND[N]"), std::string::npos) << help;
  EXPECT_NE(help.find("N counts from 0"), std::string::npos) << help;
}

}  // namespace
}  // namespace movira
