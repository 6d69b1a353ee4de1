#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

struct Road {
  std::vector<std::string> commands;
  // The shell lines between them that make what the commands use.
  std::vector<std::string> shellLines;
};

Road readmeRoad() {
  std::ifstream file(fs::path(MOVIRA_SOURCE_DIR) / "README.md");
  std::stringstream text;
  text << file.rdbuf();
  const std::string readme = text.str();
  const auto end = readme.find(kRoadEnd);
  EXPECT_NE(end, std::string::npos) << "README.md has no section \"" << kRoadEnd << "\"";
  Road road;
  for (const auto& block : indentedBlocks(readme.substr(0, end))) {
    const bool commands = isCommand(block.front());
    if (commands) road.commands.insert(road.commands.end(), block.begin(), block.end());
    // Shell lines before the first command are the build's.
    else if (!road.commands.empty()) road.shellLines.insert(road.shellLines.end(), block.begin(), block.end());
  }
  return road;
}

// The README's walks, typed as printed, one after the other, as one script on the program's own
// back end in a fresh home, from the folder where the shell lines among them made their files.
TEST(ReadmeRoadTest, TheReadmesRoadRunsAsPrintedAndShowsWhatItSays) {
  const Road road = readmeRoad();
  ASSERT_FALSE(road.commands.empty());
  const fs::path folder = freshFolder();
  const fs::path before = fs::current_path();
  fs::current_path(folder);
  for (const auto& line : road.shellLines) {
    // Only the barcode writer is expected; anything else is a change to look at first.
    ASSERT_TRUE(line.starts_with("zint ")) << "the road holds a shell line this test does not know: " << line;
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
  }
  const ProgramRun run = runMovira(road.commands);
  fs::current_path(before);
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  EXPECT_THAT(run.after("alert 点击拨打电话"), HasSubstr("call: "));
  EXPECT_THAT(run.after("alert 已发"), HasSubstr("button ActionButton \"请扫单号\""));
  EXPECT_THAT(run.after("tap detaileView[0].ActionButton"), HasSubstr("presented ZBarReaderViewController"));
  EXPECT_THAT(run.after("camera waybill.png"), HasSubstr("textField saoMiaoTextFeild \"SF1234567890\""));

  const auto confirmed = run.everyAfter("alert 确定");
  ASSERT_EQ(confirmed.size(), 4u) << run.out;
  // The upload goes back to the list, ready for the rating; the rating to the finished order.
  EXPECT_THAT(confirmed[0], HasSubstr("button ActionButton \"请您评价\""));
  EXPECT_THAT(confirmed[1], HasSubstr("button ActionButton \"订单已完成\""));
  EXPECT_THAT(confirmed[1], HasSubstr("label jifenLabel \"积分: 10\""));
  EXPECT_THAT(run.after("tap searchButton"), HasSubstr("快件已揽收，运单号SF1234567890"));
  EXPECT_THAT(confirmed[2], HasSubstr("\"删除成功！\""));
  // The road ends on the empty list with no alert standing.
  EXPECT_THAT(confirmed[3], HasSubstr("table detaileView 0 rows"));
  EXPECT_FALSE(RE2::PartialMatch(confirmed[3], "(?m)^alert")) << confirmed[3];
}

}  // namespace
}  // namespace movira::consoletest
