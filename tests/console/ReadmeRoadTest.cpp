#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "MoviraProgram.h"
#include "console/CommandParser.h"

namespace movira::consoletest {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::Not;

// The README's road runs from its first block of commands up to this section.
constexpr const char* kRoadEnd = "### Scanning and tracking";

// The blocks indented by four spaces, each as its lines without the indent.
std::vector<std::vector<std::string>> indentedBlocks(const std::string& text) {
  std::vector<std::vector<std::string>> blocks;
  std::istringstream in(text);
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    const bool indented = line.starts_with("    ");
    if (indented && !inBlock) blocks.emplace_back();
    if (indented) blocks.back().push_back(line.substr(4));
    inBlock = indented;
  }
  return blocks;
}

bool isCommand(const std::string& line) {
  try {
    return CommandParser::parse(line).has_value();
  } catch (const CommandError&) {
    return false;
  }
}

// A block of the road: the program's commands, or lines for a shell in a second terminal.
struct Block {
  bool commands = false;
  std::vector<std::string> lines;
};

std::vector<Block> readmeRoad() {
  std::ifstream file(fs::path(MOVIRA_SOURCE_DIR) / "README.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  const auto end = readme.find(kRoadEnd);
  EXPECT_NE(end, std::string::npos) << "README.md has no section \"" << kRoadEnd << "\"";
  std::vector<Block> road;
  for (auto& lines : indentedBlocks(readme.substr(0, end))) {
    const bool commands = isCommand(lines.front());
    // Shell lines before the first command are the build's.
    if (commands || !road.empty()) road.push_back({commands, std::move(lines)});
  }
  return road;
}

// The environment variable as it was, set again when the test is done.
class SetFor {
 public:
  SetFor(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~SetFor() {
    if (before_) setenv(name_, before_->c_str(), 1);
    else unsetenv(name_);
  }
  SetFor(const SetFor&) = delete;
  SetFor& operator=(const SetFor&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

// Runs the lines with bash as they would be pasted, stopping at the first that fails; answers
// what they printed, or nothing when one failed.
std::optional<std::string> runShell(const std::vector<std::string>& lines) {
  const fs::path script = freshFolder() / "block.sh";
  std::ofstream out(script);
  for (const auto& line : lines) out << line << "\n";
  out.close();
  FILE* shell = popen(("bash -e -o pipefail '" + script.string() + "' 2>&1").c_str(), "r");
  if (!shell) return std::nullopt;
  std::string printed;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, shell)) > 0;) printed.append(buffer, got);
  const int status = pclose(shell);
  if (status != 0) ADD_FAILURE() << "the shell block failed:\n" << printed;
  return status == 0 ? std::optional(printed) : std::nullopt;
}

// The README's walks, typed as printed, one after the other on a terminal, into the program
// started as run.sh starts it: with a fresh home ($HOME) and no settings, on its own back end,
// in the folder where the shell blocks among them run, each at its place.
TEST(ReadmeRoadTest, TheReadmesRoadRunsAsPrintedAndShowsWhatItSays) {
  const auto road = readmeRoad();
  ASSERT_FALSE(road.empty());
  const fs::path folder = freshFolder();
  const SetFor home("HOME", folder.string());
  const SetFor state("XDG_STATE_HOME", std::nullopt);
  const SetFor data("XDG_DATA_HOME", std::nullopt);
  const fs::path before = fs::current_path();
  fs::current_path(folder);

  // As a script would show it: each command echoed, then what the program showed for it.
  ProgramRun run;
  std::vector<std::string> shellOutputs;
  {
    TerminalProgram movira("movira", {});
    const auto started = [](const std::string& out) { return out.find("screen MapViewController") != std::string::npos; };
    ASSERT_TRUE(movira.waitFor(0, started)) << movira.output();
    for (const auto& block : road) {
      if (!block.commands) {
        const auto printed = runShell(block.lines);
        ASSERT_TRUE(printed) << "after:\n" << run.out;
        shellOutputs.push_back(*printed);
        continue;
      }
      for (const auto& line : block.lines) {
        const std::string shown = movira.command(line);
        run.out += "> " + line + "\n" + shown;
        ASSERT_THAT(shown, Not(HasSubstr("error: "))) << run.out;
        ASSERT_FALSE(shown.empty()) << line << " showed nothing:\n" << movira.output();
      }
    }
    movira.type("quit\r");
    EXPECT_EQ(movira.end(), 0);
  }
  fs::current_path(before);

  EXPECT_THAT(run.after("alert 点击拨打电话"), HasSubstr("call: "));
  EXPECT_THAT(run.after("alert 已发"), HasSubstr("button ActionButton \"请扫单号\""));
  EXPECT_THAT(run.after("tap detaileView[0].ActionButton"), HasSubstr("presented ZBarReaderViewController"));
  EXPECT_THAT(run.after("camera waybill.png"), HasSubstr("textField saoMiaoTextFeild \"SF1234567890\""));

  const auto confirmed = run.everyAfter("alert 确定");
  ASSERT_EQ(confirmed.size(), 6u) << run.out;
  // The upload goes back to the list, ready for the rating; the rating to the finished order.
  EXPECT_THAT(confirmed[0], HasSubstr("button ActionButton \"请您评价\""));
  EXPECT_THAT(confirmed[1], HasSubstr("button ActionButton \"订单已完成\""));
  EXPECT_THAT(confirmed[1], HasSubstr("label jifenLabel \"积分: 10\""));
  EXPECT_THAT(run.after("tap searchButton"), HasSubstr("快件已揽收，运单号SF1234567890"));
  EXPECT_THAT(confirmed[2], HasSubstr("\"删除成功！\""));
  // The orders road ends on the empty list with no alert standing.
  EXPECT_THAT(confirmed[3], HasSubstr("table detaileView 0 rows"));
  EXPECT_FALSE(RE2::PartialMatch(confirmed[3], "(?m)^alert")) << confirmed[3];

  // The paying walk: the order sent from the shell, taken by a courier at the second poll,
  // stands in the list once refreshed; handed over and scanned, it asks to be paid.
  const auto shell = std::find_if(shellOutputs.begin(), shellOutputs.end(),
                                  [](const std::string& out) { return out.find("已接单") != std::string::npos; });
  ASSERT_NE(shell, shellOutputs.end()) << "no shell block told of a courier taking the order";
  const RE2 polls(R"(正在等待快递员接单[^\n]*"result":"wait"}\n[^\n]*已接单[^\n]*"result":"ok"})");
  EXPECT_TRUE(RE2::PartialMatch(*shell, polls)) << *shell;
  const std::string refreshed = run.after("tap refreshButton");
  EXPECT_THAT(refreshed, HasSubstr("label pricesyso \"协商\""));
  EXPECT_THAT(refreshed, HasSubstr("label payWay \"网上支付\""));
  EXPECT_THAT(confirmed[4], HasSubstr("button ActionButton \"请您支付\""));
  EXPECT_THAT(run.after("type momeyText 25"), HasSubstr("screen MoneyViewController"));
  EXPECT_THAT(run.after("tap 支付"), HasSubstr("payment app: "));
  EXPECT_THAT(run.after("tap 支付"), HasSubstr("total_fee=\"25.00\""));
  EXPECT_THAT(run.after("payment approve"), HasSubstr("\"支付成功，是否返回\""));
  EXPECT_THAT(confirmed[5], HasSubstr("button ActionButton \"请您评价\""));
}

}  // namespace
}  // namespace movira::consoletest
