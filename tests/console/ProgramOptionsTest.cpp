/*
 * Checks ProgramOptions::parse, which takes the argument list as strings and answers a struct of
 * home, server, location, script and the help and version flags, or throws std::invalid_argument
 * with a message saying what was wrong. One test feeds each option both as a separate value and in
 * the --name=value form; the other walks a table of bad argument lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/ProgramOptions.h"

namespace movira {
namespace {

TEST(ProgramOptionsTest, ReadsEachOptionInEitherSpelling) {
  // Both spellings are mixed in one call, and the home path holds a space to show that a separate
  // value is taken whole.
  const auto options = ProgramOptions::parse({"--home", "/tmp/a b", "--server=http://example.test:8080/qmx_server/",
                                              "--location", "39.9,116.4", "--script=x"});
  EXPECT_EQ(options.home, "/tmp/a b");
  EXPECT_EQ(options.server, "http://example.test:8080/qmx_server/");
  ASSERT_TRUE(options.location);
  EXPECT_DOUBLE_EQ(options.location->latitude, 39.9);
  EXPECT_DOUBLE_EQ(options.location->longitude, 116.4);
  EXPECT_EQ(options.script, "x");
  EXPECT_FALSE(options.help);
  EXPECT_TRUE(ProgramOptions::parse({"--help"}).help);
  EXPECT_TRUE(ProgramOptions::parse({"--version"}).version);
  EXPECT_EQ(ProgramOptions::parse({"--server", "https://example.test/qmx_server/"}).server,
            "https://example.test/qmx_server/");
}

TEST(ProgramOptionsTest, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;
  };
  // Each reason only has to occur inside the message, so the message may carry more words around
  // it.
  const std::vector<Case> cases = {
      {{"--port", "8080"}, "unknown option --port"}, {{"--home"}, "--home needs a value"},
      {{"--server="}, "--server needs a value"},     {{"--location", "39.9"}, "--location wants LAT,LON"},
      {{"--location", "39.9,east"}, "not \"east\""}, {{"--location", "-91,0"}, "outside latitude -90..90"},
      {{"--server", "localhost:8080/qmx_server/"}, "--server is not an http:// or https:// address"},
      {{"--server", "http:///qmx_server/"}, "--server is not an http:// or https:// address"},
      {{"--server", "http://host:8080/qmx_server"}, "--server must end in \"/\""},
      {{"--server", "http://host/a b/"}, "--server is not an http:// or https:// address"},
  };
  for (const auto& c : cases) {
    try {
      ProgramOptions::parse(c.arguments);
      // Reached only when parse returns instead of throwing; the first argument names the case
      // that got through.
      ADD_FAILURE() << "accepted " << c.arguments.front();
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace movira
