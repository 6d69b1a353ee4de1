#include "platform/services/PageText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/PageReading.h"

namespace platform {
namespace {

using Lines = std::vector<std::string>;

TEST(PageTextTest, AnHtmlPageReadsAsItsTitleAndVisibleTextInDocumentOrder) {
  const PageText page = PageText::of(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>  平台
价 </title><style>h1 { color: red }</style><script>var hidden = "脚本";</script></head>
<body>
<h1>平台价</h1>
<p>现金或<b>网上</b>
   支付均可。<!-- 注释 --></p>
<table border="1">
<tr><th>区域</th><th>首重(1公斤)</th></tr>
<tr><td>同城</td><td>8元</td></tr>
</table>
<ul><li>每次评价送10积分。</li><li>绑定支付宝&amp;领取返利。</li></ul>
第一行<br>第二行
<script>document.write("不显示")</script>
</body></html>)",
                                     "text/html");
  EXPECT_EQ(page.title, "平台 价");
  EXPECT_EQ(page.lines, (Lines{"平台价", "现金或网上 支付均可。", "区域 | 首重(1公斤)", "同城 | 8元",
                               "每次评价送10积分。", "绑定支付宝&领取返利。", "第一行", "第二行"}));
}

TEST(PageTextTest, PagesThatAreNotHtmlShowTheirTextAsItCame) {
  const struct {
    std::string content, mimeType;
    std::optional<std::string> title;
    Lines lines;
  } cases[] = {
      {"价格表\r\n  同城 8元\n\n<b>不是标签</b>", "text/plain", std::nullopt,
       {"价格表", "  同城 8元", "", "<b>不是标签</b>"}},
      {R"({"result":"ok"})", "application/json", std::nullopt, {R"({"result":"ok"})"}},
      {"", "text/plain", std::nullopt, {}},
      // A server that names no type gets its page read as HTML, as a browser would.
      {"<title>活动</title><p>有新活动</p>", "", "活动", {"有新活动"}},
      {"just text", "", std::nullopt, {"just text"}},
  };
  for (const auto& c : cases) {
    const PageText page = PageText::of(c.content, c.mimeType);
    EXPECT_EQ(page.title, c.title) << c.content;
    EXPECT_EQ(page.lines, c.lines) << c.content;
  }
}

TEST(PageTextTest, BrokenPagesStillRead) {
  // Unclosed tags and stray text still read.
  EXPECT_EQ(PageText::of("<p>一<div>二<table><td>三", "text/html").lines, (Lines{"一", "二", "三"}));
  // Misnested formatting is mended as a browser does.
  EXPECT_EQ(PageText::of("<b>一<p>二</b>三</p>", "text/html").lines, (Lines{"一", "二三"}));
}

TEST(PageTextTest, NestingPastTheBoundShowsOneLineThatSaysSo) {
  const auto nested = [](std::size_t depth) {
    std::string page;
    for (std::size_t i = 0; i < depth; ++i) page += "<div>";
    return page + "深处";
  };
  const std::string refused = "(the page nests deeper than 512 elements: its text is not shown)";
  // html and body are two levels of their own.
  EXPECT_EQ(PageText::of(nested(PageText::kDeepestNesting - 2), "text/html").lines, Lines{"深处"});
  EXPECT_EQ(PageText::of(nested(PageText::kDeepestNesting - 1), "text/html").lines, Lines{refused});
  EXPECT_EQ(PageText::of("<title>标题</title>" + nested(5000), "text/html").title, std::nullopt);
}

const Lines kTooLarge{"(the page is too large to show as text)"};

TEST(PageTextTest, TheReadingsOwnLimitsStopAPageThatMakesTheParserCopyWithoutEnd) {
  const PageText shown = PageText::of("<title>复制</title>" + testsupport::copyingPage(), "text/html");
  EXPECT_EQ(shown.title, std::nullopt);
  EXPECT_EQ(shown.lines, kTooLarge);
}

// The parse ends where its memory runs out, not at the CPU time given: what it copies is
// counted as it goes.
TEST(PageTextTest, TheMemoryLimitEndsAPageThatMakesTheParserCopyLongBeforeItsCpuTime) {
  const PageText::Limits limits{64 << 20, std::chrono::seconds(30)};
  const auto before = testsupport::reapedChildrenCpuTime();
  EXPECT_EQ(PageText::of(testsupport::copyingPage(), "text/html", limits).lines, kTooLarge);
  EXPECT_LT(testsupport::reapedChildrenCpuTime() - before, limits.cpuTime / 3);
}

// Read in this process: the parser is left where it asks for more than the memory given, and
// the process goes on to read the next page.
TEST(PageTextTest, APageReadHereBeyondItsMemoryShowsOneLineThatSaysSo) {
  const struct {
    std::string what, page;
    std::size_t memory;
  } cases[] = {
      {"many small copies", testsupport::copyingPage(), 64 << 20},
      {"one text larger than the memory", "<p>" + std::string(4 << 20, 'x'), 1 << 20},
  };
  for (const auto& c : cases) {
    const PageText shown = PageText::readHtml(c.page, c.memory);
    EXPECT_EQ(shown.title, std::nullopt) << c.what;
    EXPECT_EQ(shown.lines, kTooLarge) << c.what;
    EXPECT_EQ(PageText::readHtml("<title>活动</title><p>有新活动</p>", c.memory).lines, Lines{"有新活动"}) << c.what;
  }
}

TEST(PageTextTest, AReadingCancelledShowsNothing) {
  const std::atomic<bool> cancelled = true;
  const PageText page = PageText::of("<title>活动</title><p>有新活动</p>", "text/html", PageText::kLimits, &cancelled);
  EXPECT_EQ(page.title, std::nullopt);
  EXPECT_TRUE(page.lines.empty());
}

}  // namespace
}  // namespace platform
