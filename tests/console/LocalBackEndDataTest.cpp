// The local back end inside the app keeps its data in the home folder, so a person's second
// run finds the orders of the first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "MoviraProgram.h"

namespace movira::consoletest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(LocalBackEndData, ASecondRunInTheSameHomeFindsTheFirstRunsOrder) {
  const ProgramRun first = runMovira(handedOverOrder());
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_THAT(first.out, HasSubstr("label idLabel \"1001\""));
  const fs::path data = first.home / "backend.sqlite3";
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  const ProgramRun second = runMovira({"tap menu", "tap orders", "wait 2"}, "", ScriptInput::File, first.home);
  ASSERT_EQ(second.status, 0) << second.err;
  const std::string list = second.after("wait 2");
  EXPECT_THAT(list, HasSubstr("table detaileView 1 row"));
  EXPECT_THAT(list, HasSubstr("label idLabel \"1001\""));
  EXPECT_THAT(list, HasSubstr("button ActionButton \"请扫单号\"")) << "the hand-over is kept too";

  // A home of its own starts with no orders.
  const ProgramRun elsewhere = runMovira({"tap menu", "tap orders", "wait 2"});
  EXPECT_THAT(elsewhere.after("wait 2"), Not(HasSubstr("idLabel")));
}

}  // namespace
}  // namespace movira::consoletest
