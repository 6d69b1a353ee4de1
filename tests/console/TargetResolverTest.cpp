/*
 * Resolves the text a person types into the view it names: by identifier before text, by kind and
 * number, by table row, or by a view inside a row. When it cannot choose, the refusal names the
 * matches or the nearest names. The fixture puts on one window a button and a label whose
 * identifier and text cross, two buttons with the same title, a hidden button and a 30-row table.
 * Each check builds a new TargetResolver over the window, so views added or changed inside a test
 * are seen by later calls.
 */
#include <re2/re2.h>

#include <memory>

#include "ConsoleFixture.h"
#include "console/ScreenDrawer.h"
#include "console/TargetResolver.h"
#include "platform/services/AnnotationView.h"
#include "platform/services/MapView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace movira::consoletest {
namespace {

using namespace platform;

class TargetResolverTest : public ConsoleTest {
 protected:
  // The label's text equals the button's identifier so that identifier precedence can be tested
  // against a real rival.
  void SetUp() override {
    ConsoleTest::SetUp();
    send = add<Button>({10, 80, 100, 30}, "send");
    send->setTitleForState("发货", ControlStateNormal);
    title = add<Label>({10, 40, 200, 30}, "title");
    title->text = "send";
    // Both buttons share a frame and a title, so only their identifiers tell them apart in a
    // refusal.
    for (const char* id : {"okButton", "cancelButton"})
      add<Button>({10, 120, 100, 30}, id)->setTitleForState("确定", ControlStateNormal);
    auto hidden = add<Button>({10, 160, 100, 30}, "hiddenButton");
    hidden->setTitleForState("隐藏", ControlStateNormal);
    // Hidden, it must resolve as if absent: "隐藏" is refused with "no view" rather than matching.
    hidden->hidden = true;
    // 30 rows in a 132-high frame leave most rows without a cell on screen, so reaching row 25
    // needs a scroll.
    table = add<TableView>({0, 200, 320, 132}, "orders");
    table->dataSource = rows;
    table->reloadData();
  }

  // A new resolver on each call means nothing is cached between calls.
  TargetResolver resolver() const { return TargetResolver({window}); }

  std::shared_ptr<Button> send;
  std::shared_ptr<Label> title;
  std::shared_ptr<TableView> table;
  // Made by the member initializer before SetUp runs, so SetUp can hand it to the table.
  std::shared_ptr<NumberedRows> rows = std::make_shared<NumberedRows>(30);
};

TEST_F(TargetResolverTest, FindsByIdentifierBeforeText) {
  EXPECT_EQ(resolver().resolve("send"), send);  // the label's text "send" does not compete
  EXPECT_EQ(resolver().resolve("发货"), send);
  EXPECT_EQ(resolver().resolve("title"), title);
}

TEST_F(TargetResolverTest, NamesWhatItFoundWhenItCannotChoose) {
  // A plain miss carries no suggestion when no name on the screen is near enough.
  EXPECT_EQ(refusal([&] { resolver().resolve("nothing"); }), "no view \"nothing\" on the screen");
  EXPECT_EQ(refusal([&] { resolver().resolve("隐藏"); }), "no view \"隐藏\" on the screen");
  const std::string twice = refusal([&] { resolver().resolve("确定"); });
  EXPECT_NE(twice.find("\"确定\" matches 2 views"), std::string::npos) << twice;
  EXPECT_NE(twice.find("button okButton \"确定\""), std::string::npos) << twice;
  EXPECT_NE(twice.find("button cancelButton \"确定\""), std::string::npos) << twice;
  // The way to pick one is offered through each match's identifier, in the order the views were
  // added.
  EXPECT_NE(twice.find("; pick one with okButton, cancelButton"), std::string::npos) << twice;
}

TEST_F(TargetResolverTest, SuggestsWhatToTypeInstead) {
  struct Case {
    const char* target;
    const char* said;
  };
  // In the cases below, a misspelled child of a row is reported by its last part only ("opn"). A
  // misspelled kind or table name is matched against kinds and tables, so "order[0]" suggests
  // "orders".
  const Case cases[] = {
      {"okButon", "no view \"okButon\" on the screen; nearest: okButton"},
      {"Send", "no view \"Send\" on the screen; nearest: send"},
      {"button", "no view \"button\" on the screen; nearest: okButton, cancelButton"},
      {"orders[1].opn", "no view \"opn\" on the screen; nearest: open"},
      {"Buton[0]", "no table and no view of kind \"Buton\" on the screen; nearest: button"},
      {"order[0]", "no table and no view of kind \"order\" on the screen; nearest: orders"},
  };
  for (const auto& c : cases) EXPECT_EQ(refusal([&] { resolver().resolve(c.target); }), c.said);

  // Views without identifiers are picked by kind and number, counted over the whole screen;
  // each way offered reaches its own view.
  std::vector<std::shared_ptr<Label>> totals;
  for (int i = 0; i < 2; ++i) {
    totals.push_back(add<Label>({10, 340.0 + 30 * i, 100, 30}));
    totals.back()->text = "合计";
  }
  const std::string twice = refusal([&] { resolver().resolve("合计"); });
  std::string first;
  std::string second;
  // The regex takes the two offered ways from the end of the message, so the test does not depend
  // on the numbers the labels get. Those numbers count every label on the screen, including the
  // title label and the labels in the table's rows.
  ASSERT_TRUE(RE2::PartialMatch(twice, R"(; pick one with (label\[\d+\]), (label\[\d+\])$)", &first, &second)) << twice;
  EXPECT_EQ(resolver().resolve(first), totals[0]);
  EXPECT_EQ(resolver().resolve(second), totals[1]);
}

TEST_F(TargetResolverTest, ReachesRowsAndViewsInRowsScrollingWhenNeeded) {
  // Row 25 has no cell on screen until the resolver scrolls the table.
  const auto row = std::dynamic_pointer_cast<TableViewCell>(resolver().resolve("orders[25]"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->textLabel->text, "row 25");

  const auto open = resolver().resolve("orders[1].open");
  // The button's superview's superview is the row's cell, which gives back the row the button
  // belongs to.
  EXPECT_EQ(table->indexPathForCell(static_cast<const TableViewCell&>(*open->superview()->superview())),
            IndexPath::forRowInSection(1, 0));
  // A view in a row is found by its title as well, here reaching identifier "open".
  EXPECT_EQ(resolver().resolve("orders[2].打开")->identifier, "open");

  // Rows run from 0 to 29, so 30 is out of range, and the message gives the count.
  EXPECT_EQ(refusal([&] { resolver().resolve("orders[30]"); }), "table orders has no row 30 (it has 30)");
  EXPECT_EQ(refusal([&] { resolver().resolve("orders[1].close"); }), "no view \"close\" on the screen");
}

// A row cut by the screen's edge has its cell, but the views of its cut part are not seen
// until the table scrolls it in, as it does for a row without a cell.
TEST_F(TargetResolverTest, ScrollsARowThatIsPartlyShownIntoView) {
  struct Case {
    const char* what;
    double height;
    const char* target;
  };
  // Rows are 44 high; the table starts 132 above the screen's bottom edge, scrolled by 5.
  const Case cases[] = {
      {"a row cut by the table's edge at the screen's", 132, "orders[3].open"},
      {"the same by the button's text", 132, "orders[3].打开"},
      {"a row of a table that runs past the screen", 300, "orders[3].open"},
  };
  for (const auto& c : cases) {
    // With an offset of 5, the screen shows content from 5 to 137. Row 3 spans 132 to 176, so only
    // 5 points of it are shown. Its "open" button lies in the hidden part until the table scrolls
    // it in.
    table->frame = {0, Screen::main().bounds().height - 132, 320, c.height};
    table->setContentOffset({0, 5});
    const auto open = resolver().resolve(c.target);
    EXPECT_EQ(table->indexPathForCell(static_cast<const TableViewCell&>(*open->superview()->superview())),
              IndexPath::forRowInSection(3, 0))
        << c.what;
  }
}

TEST_F(TargetResolverTest, CountsViewsOfAKindInDrawingOrder) {
  // The send button was added first, so it is button 0; the title label is likewise the first
  // label.
  EXPECT_EQ(resolver().resolve("button[0]"), send);
  EXPECT_EQ(resolver().resolve("label[0]"), title);
  EXPECT_EQ(refusal([&] { resolver().resolve("slider[0]"); }), "no table and no view of kind \"slider\" on the screen");
}

TEST_F(TargetResolverTest, RefusesMegabyteTargetsWithoutCrashing) {
  // 1 << 20 gives 1048576 characters, and each refusal must still echo the whole name.
  const std::string name(1 << 20, 'x');
  EXPECT_EQ(refusal([&] { resolver().resolve(name); }), "no view \"" + name + "\" on the screen");
  EXPECT_EQ(refusal([&] { resolver().resolve(name + "[0]"); }),
            "no table and no view of kind \"" + name + "\" on the screen");
  EXPECT_EQ(refusal([&] { resolver().resolve("orders[0]." + name); }), "no view \"" + name + "\" on the screen");
}

TEST_F(TargetResolverTest, KeepsThePinsNumberedWhenOneIsSelected) {
  auto map = add<MapView>({0, 340, 320, 200}, "map");
  std::vector<std::shared_ptr<PointAnnotation>> couriers;
  for (const char* name : {"张伟", "王芳", "李强"}) {
    auto courier = std::make_shared<PointAnnotation>();
    courier->title = name;
    couriers.push_back(courier);
  }
  map->addAnnotations(couriers);
  const auto second = map->viewForAnnotation(*couriers[1]);
  ASSERT_EQ(resolver().resolve("pinAnnotationView[1]"), second);
  EXPECT_NE(ScreenDrawer::draw(window).find("pinAnnotationView[1] \"王芳\""), std::string::npos);

  // Selecting brings the pin to the front of the map; a person still counts it second.
  map->selectAnnotation(couriers[1], false);
  ASSERT_EQ(map->subviews().back(), second);
  // Numbering stays with the order of the annotations, not the order of the subviews, so the
  // selected pin is still number 1.
  EXPECT_EQ(resolver().resolve("pinAnnotationView[1]"), second);
  EXPECT_EQ(resolver().resolve("pinAnnotationView[2]"), map->viewForAnnotation(*couriers[2]));
  const std::string drawing = ScreenDrawer::draw(window);
  // The annotations were given no coordinate, and the drawing shows this one at 0,0 followed by
  // its selected state.
  EXPECT_NE(drawing.find("pinAnnotationView[1] \"王芳\" at 0.000000,0.000000 selected"), std::string::npos) << drawing;
  EXPECT_NE(drawing.find("pinAnnotationView[2] \"李强\""), std::string::npos) << drawing;
}

}  // namespace
}  // namespace movira::consoletest
