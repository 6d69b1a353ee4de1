/*
 * Tests ScreenDrawer::draw, which turns a window's view tree into indented text lines: one line
 * per visible element, hidden and offscreen views left out, alerts and overlays after the screen.
 * A sample screen under a navigation controller supplies labels, buttons in several states, text
 * fields, a hidden subtree, a view below the edge and a three-row table, and each test adds
 * alerts, presented controllers or web views and looks for exact lines. The DrawnPageTest fixture
 * serves HTML pages from a local test server into a web view and checks that deep, unclosed or
 * oversized pages are drawn as one line saying so, within memory and time.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "console/ScreenDrawer.h"
#include "platform/services/PaymentKit.h"
#include "platform/services/Telephony.h"
#include "platform/services/WebView.h"
#include "support/PageReading.h"
#include "support/TestHttpServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace movira {
namespace {

using namespace platform;

// Three rows: row 1 adds a detail text and row 2 carries its own button, so a control inside a
// cell can be seen drawn one level below its row.
class Rows : public TableViewDataSource {
 public:
  int tableViewNumberOfRowsInSection(TableView&, int) override { return 3; }
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle);
    cell->textLabel->text = "order " + std::to_string(indexPath.row);
    cell->detailTextLabel->text = indexPath.row == 1 ? "已接单" : "";
    cell->accessoryType = TableViewCellAccessoryType::DisclosureIndicator;
    if (indexPath.row == 2) {
      auto cancel = std::make_shared<Button>(Rect{200, 5, 80, 30});
      cancel->identifier = "cancelOrder";
      cancel->setTitleForState("取消订单", ControlStateNormal);
      cell->contentView->addSubview(cancel);
    }
    return cell;
  }
};

// Builds a view of type V from the frame, names it and attaches it to the parent, answering it so
// the caller can set more properties on it.
template <typename V>
std::shared_ptr<V> add(View& parent, const Rect& frame, const std::string& identifier = "") {
  auto view = std::make_shared<V>(frame);
  view->identifier = identifier;
  parent.addSubview(view);
  return view;
}

class SampleScreen : public ViewController {
 public:
  void viewDidLoad() override {
    navigationItem().setTitle("订单");
    auto& root = *view();
    add<Label>(root, {10, 70, 200, 20}, "caption")->text = "今天";
    add<Label>(root, {10, 95, 200, 20}, "secretLabel")->hidden = true;
    auto ok = add<Button>(root, {10, 120, 100, 30}, "okButton");
    ok->setTitleForState("确定", ControlStateNormal);
    ok->selected = true;
    auto pay = add<Button>(root, {120, 120, 100, 30}, "payButton");
    pay->setTitleForState("付款", ControlStateNormal);
    pay->enabled = false;
    add<TextField>(root, {10, 160, 300, 30}, "phoneNumber")->placeholder = "请输入您的电话号码";
    add<TextField>(root, {10, 200, 300, 30}, "Address")->text = "北京 \"东城\"";
    // A hidden container whose child has no hidden flag of its own: the drawing must still leave
    // the child out, because hiding covers the whole subtree.
    auto folded = add<View>(root, {0, 240, 320, 40}, "folded");
    folded->hidden = true;
    add<Button>(*folded, {0, 0, 100, 40}, "insideFolded");
    // At y = 600 this label lies below the screen's edge, so the drawing leaves it out.
    add<Label>(root, {10, 600, 200, 20}, "belowTheScreen")->text = "看不见";
    auto table = add<TableView>(root, {0, 300, 320, 132}, "orders");
    // The data source is set before reloadData, so the reload asks Rows for its three rows.
    table->dataSource = rows;
    table->reloadData();
  }

  // Held by the screen, so the rows live as long as the table that reads them.
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

class ScreenDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>();
    window->setRootViewController(NavigationController::withRootViewController(std::make_shared<SampleScreen>()));
    window->makeKeyAndVisible();
  }
  // Telephony::shared() is one object for the whole process; resetting it keeps a call placed in
  // one test from showing in the next.
  void TearDown() override { Telephony::shared().reset(); }

  // Splits the drawing at each newline into lines that no longer hold the newline.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    const std::string drawing = ScreenDrawer::draw(window);
    for (std::size_t start = 0, end; start < drawing.size(); start = end + 1) {
      end = drawing.find('\n', start);
      out.push_back(drawing.substr(start, end - start));
    }
    return out;
  }

  std::shared_ptr<Window> window;
};

TEST_F(ScreenDrawerTest, DrawsWhatAPersonSeesAndNothingHidden) {
  auto alert = std::make_shared<AlertView>("温馨提示", "您的货物是Movira第7件货物", std::weak_ptr<AlertViewDelegate>(),
                                           "取消", std::vector<std::string>{"点击拨打电话"});
  // An alert, a busy overlay, a placed call and a waiting payment are added on top of the screen,
  // so one drawing has to show them all together.
  alert->show();
  ProgressOverlay::showWithStatus("加载中", false);
  Telephony::shared().call("13812345678");
  PaymentKit::shared().payOrder(R"(out_trade_no="1"&sign="x"&sign_type="RSA")", "Movira", nullptr);

  struct Case {
    const char* what;
    const char* line;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"the screen by its class", "screen SampleScreen", true},
      {"the bar's title", "  label \"订单\"", true},
      {"a label with identifier and text", "  label caption \"今天\"", true},
      {"a hidden label", "secretLabel", false},
      {"a selected button", "  button okButton \"确定\" selected", true},
      {"a switched-off button", "  button payButton \"付款\" disabled", true},
      {"an empty field's placeholder", "  textField phoneNumber placeholder \"请输入您的电话号码\"", true},
      {"a field's text, quotes escaped", "  textField Address \"北京 \\\"东城\\\"\"", true},
      {"a hidden view", "folded", false},
      {"a view inside a hidden view", "insideFolded", false},
      {"a view below the screen's edge", "belowTheScreen", false},
      {"the table with its row count", "  table orders 3 rows", true},
      {"a row with its texts and accessory", "    [0] \"order 0\" >", true},
      {"a row with two texts", "    [1] \"order 1\" \"已接单\" >", true},
      {"a control inside a row, under it", "      button cancelOrder \"取消订单\"", true},
      {"the alert's title", "alert \"温馨提示\"", true},
      {"the alert's message", "  \"您的货物是Movira第7件货物\"", true},
      {"the cancel button at index 0", "  [0] 取消", true},
      {"the other button at index 1", "  [1] 点击拨打电话", true},
      {"the progress overlay", "overlay busy \"加载中\"", true},
      {"no call placed: that is an event, told once apart from the drawing", "call:", false},
      {"the payment waiting in the payment app", R"(payment app: out_trade_no="1"&sign="x"&sign_type="RSA")", true},
  };
  const auto drawn = lines();
  for (const auto& c : cases) {
    // A line expected drawn must equal a whole line, indentation included, while a line expected
    // absent must not occur anywhere, not even inside another line.
    const bool found = c.drawn ? std::find(drawn.begin(), drawn.end(), c.line) != drawn.end()
                               : std::any_of(drawn.begin(), drawn.end(),
                                             [&](const auto& l) { return l.find(c.line) != std::string::npos; });
    EXPECT_EQ(found, c.drawn) << c.what << ": " << c.line;
  }
}

TEST_F(ScreenDrawerTest, ReadsTheBarFirstAndTheAlertsAfterTheScreen) {
  // An alert with no title and no cancel button, drawn as a bare "alert" line with its only button
  // at index 0.
  std::make_shared<AlertView>(std::nullopt, "打开定位服务", std::weak_ptr<AlertViewDelegate>(), std::nullopt,
                              std::vector<std::string>{"确定"})
      ->show();
  const auto drawn = lines();
  // at() answers the index of the first line equal to the text, or the line count when there is
  // none, so a missing line sorts after every drawn one.
  const auto at = [&](const std::string& line) { return std::find(drawn.begin(), drawn.end(), line) - drawn.begin(); };
  EXPECT_LT(at("navigation bar"), at("screen SampleScreen"));
  EXPECT_LT(at("    [2] \"order 2\" >"), at("alert"));
  EXPECT_LT(at("alert"), at("  [0] 确定"));
}

TEST_F(ScreenDrawerTest, DrawsAPresentedAlertLikeAnyAlertWithItsButtonsNumbered) {
  auto update =
      std::make_shared<AlertController>("版本更新", "有新版本了，现在去跟新吗？", AlertControllerStyle::Alert);
  update->addAction({"稍后跟新", AlertActionStyle::Cancel, nullptr});
  update->addAction({"立即更新", AlertActionStyle::Default, nullptr});
  window->rootViewController()->presentViewController(update, false);
  // Draining the main run loop lets the presentation finish before the drawing is taken.
  RunLoop::main().runUntilIdle();

  const auto drawn = lines();
  const auto at = [&](const std::string& line) { return std::find(drawn.begin(), drawn.end(), line) - drawn.begin(); };
  const auto end = static_cast<std::ptrdiff_t>(drawn.size());
  // Without the title line at() would answer the line count, and the offset checks below would
  // compare against nothing real.
  ASSERT_LT(at("alert \"版本更新\""), end) << ScreenDrawer::draw(window);
  EXPECT_EQ(at("  \"有新版本了，现在去跟新吗？\""), at("alert \"版本更新\"") + 1);
  EXPECT_EQ(at("  [0] 稍后跟新"), at("alert \"版本更新\"") + 2);
  EXPECT_EQ(at("  [1] 立即更新"), at("alert \"版本更新\"") + 3);
  EXPECT_LT(at("screen SampleScreen"), at("alert \"版本更新\""));
  // The cancel title appears exactly once, so the presented alert is drawn as an alert and not a
  // second time as a screen.
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                          [](const std::string& line) { return line.find("稍后跟新") != std::string::npos; }),
            1);
}

TEST_F(ScreenDrawerTest, AWebViewShowsItsPageAsReadableText) {
  testsupport::TestHttpServer server;
  server.reply("price.html", testsupport::CannedReply{
                                 "<html><head><title>平台价</title></head><body><h1>平台价</h1><p>同城 8元</p></body></html>",
                                 200, "text/html"});
  const auto screen = std::static_pointer_cast<NavigationController>(window->rootViewController())->topViewController();
  auto web = std::make_shared<WebView>(Rect{0, 440, 320, 128});
  web->identifier = "webView";
  screen->view()->addSubview(web);
  web->loadRequest(Url::fromString(server.baseUrl() + "price.html"));
  // A load that never settles stops the test here, before the drawing is read.
  ASSERT_TRUE(RunLoop::main().settle());
  // A call's web view has no size and is not drawn.
  screen->view()->addSubview(std::make_shared<WebView>());

  const auto drawn = lines();
  // The web view is drawn with its identifier and the loaded address, followed by the page's title
  // and its text blocks, each one level deeper.
  const std::string head = "  webView webView page \"" + server.baseUrl() + "price.html\"";
  const auto at = std::find(drawn.begin(), drawn.end(), head);
  ASSERT_NE(at, drawn.end());
  ASSERT_GE(drawn.end() - at, 4);
  EXPECT_EQ((std::vector<std::string>(at + 1, at + 4)),
            (std::vector<std::string>{"    title \"平台价\"", "    \"平台价\"", "    \"同城 8元\""}));
  // A single webView line: the web view without a size, added after the load, is not drawn.
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& l) { return l.find("webView") != std::string::npos; }), 1);
}

// Plain concatenation: repeated("<div>", 3) is "<div><div><div>".
std::string repeated(const std::string& part, int times) {
  std::string page;
  for (int i = 0; i < times; ++i) page += part;
  return page;
}

// The part with its "N" counting from 0, the given number of times.
std::string numbered(const std::string& part, int times) {
  std::string page;
  for (int i = 0; i < times; ++i) {
    std::string one = part;
    // Every N becomes the running count: numbered("项N", 3) gives "项0项1项2".
    for (auto at = one.find('N'); at != std::string::npos; at = one.find('N', at)) {
      one.replace(at, 1, std::to_string(i));
      at += std::to_string(i).size();
    }
    page += one;
  }
  return page;
}

// A web view on the screen whose page is drawn as a person meets it.
class DrawnPageTest : public ScreenDrawerTest {
 protected:
  void SetUp() override {
    ScreenDrawerTest::SetUp();
    std::static_pointer_cast<NavigationController>(window->rootViewController())
        ->topViewController()
        ->view()
        ->addSubview(web);
  }

  // The lines drawn under the web view once the page has loaded.
  std::vector<std::string> shown(const std::string& page) {
    // Each call serves its page under the same name, so one fixture loads several pages in turn.
    server.reply("page.html", testsupport::CannedReply{page, 200, "text/html"});
    web->loadRequest(Url::fromString(server.baseUrl() + "page.html"));
    EXPECT_TRUE(RunLoop::main().settle());
    const auto drawn = lines();
    // The page's lines are those after the webView line that are indented by four spaces; the
    // first shallower line ends them. With no web view drawn, a single marker line makes the
    // comparison fail with a readable value.
    const auto at = std::find_if(drawn.begin(), drawn.end(), [](const auto& l) { return l.starts_with("  webView"); });
    if (at == drawn.end()) return {"(no web view drawn)"};
    const auto end = std::find_if(at + 1, drawn.end(), [](const auto& l) { return !l.starts_with("    "); });
    return {at + 1, end};
  }

  testsupport::TestHttpServer server;
  // Its frame lies below the sample table, so once added to the screen it is drawn.
  std::shared_ptr<WebView> web = std::make_shared<WebView>(Rect{0, 440, 320, 128});
};

// Pages that once took the stack or the memory of the whole program.
TEST_F(DrawnPageTest, APageNestedTooDeepOrNeverClosedIsDrawnWithoutCrashOrRunawayMemory) {
  // 400000 nested spans and 6000 unclosed divs both go past the 512 levels and give the one
  // refusal line, while the p and li case stays shallow because the parser closes each p and li at
  // the next one.
  const std::string refused = "    \"(the page nests deeper than 512 elements: its text is not shown)\"";
  const struct {
    std::string page;
    std::vector<std::string> shown;
  } cases[] = {
      {repeated("<span>", 400000) + "深处", {refused}},
      {repeated("<div>", 6000) + "未闭合", {refused}},
      {repeated("<p>段", 3) + repeated("<li>项", 2), {"    \"段\"", "    \"段\"", "    \"段\"", "    \"项\"", "    \"项\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(c.page), c.shown) << c.page.substr(0, 40);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss counts KiB on Linux, so the bound is 1 GiB of peak memory for the whole test
  // process.
  EXPECT_LT(usage.ru_maxrss, 1024L * 1024) << "peak memory in KiB";
}

// Shapes of everyday pages with many elements that the parser closes by itself: the tree
// stays shallow, so the whole page shows.
TEST_F(DrawnPageTest, PagesOfManyElementsClosedByTheParserShowToTheirLastText) {
  // lineCount is how many text lines the page draws: each table row gives one line with its cells
  // joined by " | ", while the form, button and nobr pages run all their texts together into one
  // line.
  const struct {
    std::string page;
    std::size_t lineCount;
    std::string last;
  } cases[] = {
      {"<table>" + numbered("<tr><td>区N</td><td><b>N元</td></tr>", 520) + "</table>", 520, "区519 | 519元"},
      {"<ul>" + numbered("<li><a href=\"#\">项N", 600), 600, "项599"},
      {"<svg>" + repeated("<rect/>", 600) + "</svg><p>图后</p>", 1, "图后"},
      {numbered("<p><font color=red>段N", 600), 600, "段599"},
      {numbered("<form>表N", 600), 1, "表599"},
      {numbered("<button>钮N", 600), 1, "钮599"},
      {numbered("<nobr>字N", 600), 1, "字599"},
  };
  for (const auto& c : cases) {
    const auto drawn = shown(c.page);
    ASSERT_EQ(drawn.size(), c.lineCount) << c.page.substr(0, 60);
    // Only the end of the last line is checked, which is enough to show that the page was read
    // through to its final text.
    EXPECT_TRUE(drawn.back().ends_with(c.last + "\"")) << drawn.back();
  }
}

// Pages on which the parser would copy elements without end or take quadratic time: the
// reading stops at its limits, here small ones, and the next page reads as usual.
TEST_F(DrawnPageTest, APageBeyondTheReadingLimitsShowsOneLineThatSaysSo) {
  // 1 << 20 is 1 MiB; filled pads a page with short paragraphs up to that size.
  constexpr std::size_t kPage = 1 << 20;
  const auto filled = [](std::string page) {
    while (page.size() < kPage) page += "<p>x</p>";
    return page;
  };
  const std::string pages[] = {
      testsupport::copyingPage(),
      filled("<p><b title=\"" + std::string(64 << 10, 'v') + "\"></p>"),
      testsupport::manyAttributesPage("多"),
      repeated("<div>", 60000) + "未闭合",
      // Each character looks for the open bold element deep in the stack, with nothing allocated.
      repeated("<div>", 5000) + "<b>" + std::string(kPage, 'x'),
  };
  // 64 << 20 is 67108864, paired with 300 ms: the small limits that each page below is built to go
  // past.
  web->readingLimits = {64 << 20, std::chrono::milliseconds(300)};
  for (const auto& page : pages) {
    EXPECT_EQ(shown(page), std::vector<std::string>{"    \"(the page is too large to show as text)\""})
        << page.substr(0, 40);
    // A plain page read right after each refused one must show as usual, so a refusal leaves
    // nothing behind in the web view.
    EXPECT_EQ(shown("<p>平台价</p>"), std::vector<std::string>{"    \"平台价\""});
  }
}

}  // namespace
}  // namespace movira
