/*
 * Tests readJsonStrict, which the cases expect to read only an object or array at the top level,
 * allowing surrounding whitespace and a leading byte-order mark, and to refuse trailing text,
 * unclosed input, non-UTF-8 bytes and nesting past kJsonMaxDepth.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Json.h"

using namespace platform;

namespace {

// An array holding an object holding an array ... `levels` containers deep, around `inner`.
std::string nested(int levels, const std::string& inner = "1") {
  // Even levels open an array and odd levels an object keyed "a", so nested(3) gives [{"a":[1]}];
  // close is built by prepending, so the brackets shut in reverse order.
  std::string open, close;
  for (int level = 0; level < levels; ++level) {
    open += level % 2 == 0 ? "[" : "{\"a\":";
    close.insert(0, level % 2 == 0 ? "]" : "}");
  }
  return open + inner + close;
}

}  // namespace

TEST(ReadJsonStrict, OnlyAnObjectOrAnArrayAtTheTopLevelReads) {
  const struct {
    std::string bytes;
    std::optional<Json> value;
  } cases[] = {
      {R"({"result":"ok"})", Json{{"result", "ok"}}},
      {" [1, \"二\"]\n", Json::array({1, "二"})},
      {"{}", Json::object()},
      {"\xEF\xBB\xBF{}", Json::object()},  // a byte-order mark
      {"", std::nullopt},
      {"   ", std::nullopt},
      {R"("ok")", std::nullopt},
      {"12", std::nullopt},
      {"null", std::nullopt},
      {"true", std::nullopt},
      {"<html>Service Unavailable</html>", std::nullopt},
      {R"({"result":"ok"} trailing)", std::nullopt},
      {R"({"result":"ok")", std::nullopt},
      {"{'result':'ok'}", std::nullopt},
      {"{\"result\":\"\xFF\"}", std::nullopt},  // not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(readJsonStrict(c.bytes), c.value) << testing::PrintToString(c.bytes);
}

TEST(ReadJsonStrict, AReplyNestedTooDeeplyReadsAsNothing) {
  const auto deepest = readJsonStrict(nested(kJsonMaxDepth));
  ASSERT_TRUE(deepest);
  // nested() writes no spaces, so dump() must give back the same text byte for byte, showing the
  // deepest accepted value was kept whole.
  EXPECT_EQ(deepest->dump(), nested(kJsonMaxDepth));

  EXPECT_FALSE(readJsonStrict(nested(kJsonMaxDepth + 1)));
  // A hundred thousand levels inside an object are refused as a whole, so the limit holds below
  // the top-level container as well.
  EXPECT_FALSE(readJsonStrict(R"({"result":)" + nested(100000) + "}"));
  // Each branch is kJsonMaxDepth deep counting the outer array, so the limit applies per path and
  // not to the total of all containers.
  EXPECT_TRUE(readJsonStrict("[" + nested(kJsonMaxDepth - 1) + "," + nested(kJsonMaxDepth - 1) + "]"))
      << "siblings do not add up";
}
