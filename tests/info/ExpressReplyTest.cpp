/*
 * Checks readExpressReply on its own. A table maps each XML reply to the text that shownText
 * gives, or to no result when the reply cannot be read. A second test looks at the two maps the
 * reader fills and at its log. The cases fix several rules: status 1 shows the no-record text even
 * when data is present, data runs are joined with no separator, and a reply whose data alone is
 * kMostExpressReplyBytes long is refused.
 */
#include "info/ExpressReply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"

namespace movira {
namespace {

TEST(ExpressReplyTest, ShowsStatusOrDataAsTheRepliesElementsEnd) {
  struct Case {
    const char* name;
    std::string xml;
    // std::nullopt means the reader must return no result at all.
    std::optional<std::string> shown;
  };
  // In the case with a self-closing Status, Status takes the last text run before it ends, which
  // is the Message's "1". It therefore counts as status 1 and shows the no-record text.
  const std::vector<Case> cases = {
      {"record", "<info><Status>0</Status><Data>\n2026-12-12 已揽收\n</Data></info>", "\n2026-12-12 已揽收\n"},
      {"no record shows even beside data", "<info><Data>旧记录</Data><Status>1</Status></info>", "暂无记录!"},
      {"several data, nested text, no separator",
       "<info><Data>一<Time>09:00</Time>二</Data><Data>三</Data><Status>0</Status></info>", "一09:00二三"},
      {"no data and status not 1", "<info><Status>0</Status><Message>ok</Message></info>", ""},
      {"an element without text records the run before it", "<info><Message>1</Message><Status/></info>",
       "暂无记录!"},
      {"not XML", "<html><body>502 Bad Gateway</body>", std::nullopt},
      {"empty", "", std::nullopt},
      {"too large", "<info><Data>" + std::string(kMostExpressReplyBytes, 'x') + "</Data></info>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = readExpressReply(c.xml);
    // Presence is asserted first so that *c.shown is never read for a case that expects no result.
    ASSERT_EQ(records.has_value(), c.shown.has_value());
    if (records) {
      EXPECT_EQ(records->shownText(), *c.shown);
    }
  }
}

TEST(ExpressReplyTest, RecordsTheLastRunBeforeEachRecordElementEnds) {
  // Captures the log so the end of the test can require that the parser's start is the only line
  // logged.
  platform::LogCapture log;
  const auto records = readExpressReply(
      "<info><ID>zhongtong</ID><Name>中通快递</Name><Order>ZT1</Order><Num>1001</Num>"
      "<UpdateTime>2026-12-12</UpdateTime><Data>a&amp;b</Data><Message></Message><ErrCode>0</ErrCode>"
      "<Status>0</Status><Other>x</Other></info>");
  ASSERT_TRUE(records);
  // Message holds "a&b", decoded from the entity. Its own element is empty, so it takes the last
  // run before its end, which is Data's. Other is in neither map, and Data goes only to tempDict.
  EXPECT_EQ(records->tDict, (std::map<std::string, std::string>{{"ID", "zhongtong"},
                                                                  {"Name", "中通快递"},
                                                                  {"Order", "ZT1"},
                                                                  {"Num", "1001"},
                                                                  {"UpdateTime", "2026-12-12"},
                                                                  {"Message", "a&b"},
                                                                  {"ErrCode", "0"},
                                                                  {"Status", "0"}}));
  EXPECT_EQ(records->tempDict, (std::map<std::string, std::string>{{"Data", "a&b"}}));
  EXPECT_EQ(log.lines(), std::vector<std::string>{"parser did start"});
}

}  // namespace
}  // namespace movira
