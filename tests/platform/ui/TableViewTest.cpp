/*
 * Tests a table view that asks a data source for rows and cells and tells a delegate about
 * selection. The list holds sixteen names shown in a 150 × 186 table with 50-point rows. The table
 * loads on its first layout or on reloadData, makes cells only for the rows in view, and hands
 * back cells that scroll out through dequeueReusableCellWithIdentifier. A person's selection is
 * heard as will, then deselect of the old row, then did, while selection from code tells the
 * delegate nothing.
 */
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Interaction.h"

namespace platform {
namespace {

// A list of names in one section, with rows of a fixed height; records what the table asks
// for and what the delegate hears.
class NamesList : public TableViewDataSource, public TableViewDelegate {
 public:
  int tableViewNumberOfRowsInSection(TableView&, int) override { return static_cast<int>(names.size()); }
  // Records each row asked for, and makes a cell only when the table has none to reuse under "fl",
  // so cellsMade counts distinct cells.
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& ip) override {
    cellsAskedFor.push_back(ip.row);
    auto cell = table.dequeueReusableCellWithIdentifier("fl");
    if (!cell) {
      cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "fl");
      ++cellsMade;
    }
    cell->textLabel->text = names.at(static_cast<std::size_t>(ip.row));
    return cell;
  }
  double tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) override { return 50; }
  // Returns nullopt to refuse a row, another path to redirect the selection, or the row itself to
  // accept it.
  std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
    heard.push_back("will " + std::to_string(ip.row));
    if (ip.row == refusedRow) return std::nullopt;
    if (ip.row == redirectedRow) return IndexPath{0, 0};
    return ip;
  }
  void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& ip) override {
    heard.push_back("did " + std::to_string(ip.row));
  }
  void tableViewDidDeselectRowAtIndexPath(TableView&, const IndexPath& ip) override {
    heard.push_back("deselect " + std::to_string(ip.row));
  }

  std::vector<std::string> names;
  std::vector<int> cellsAskedFor;
  int cellsMade = 0;
  std::vector<std::string> heard;
  // -1 matches no row, since rows start at 0, so by default every row is accepted as it is.
  int refusedRow = -1;
  int redirectedRow = -1;
};

// Gives the texts of the visible cells in the order the table lists them, with an absent text read
// as empty.
std::vector<std::string> shownTexts(const TableView& table) {
  std::vector<std::string> texts;
  for (const auto& cell : table.visibleCells()) texts.push_back(cell->textLabel->text.value_or(""));
  return texts;
}

class TableViewTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 16; ++i) list->names.push_back("company " + std::to_string(i));
    table->dataSource = list;
    table->delegate = list;
    screen->addSubview(table);
  }

  std::shared_ptr<View> screen = std::make_shared<View>(Rect{0, 0, 320, 568});
  std::shared_ptr<TableView> table = std::make_shared<TableView>(Rect{147, 103, 150, 186});
  std::shared_ptr<NamesList> list = std::make_shared<NamesList>();
};

TEST_F(TableViewTest, LoadsOnItsFirstLayoutAndAsksOnlyForTheRowsInView) {
  EXPECT_TRUE(list->cellsAskedFor.empty());
  table->layoutIfNeeded();

  // 186 points of 50-point rows: rows 0 to 3 are (partly) in view.
  EXPECT_EQ(list->cellsAskedFor, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(table->numberOfRowsInSection(0), 16);
  // The content height is 16 × 50 = 800, and row 2 starts at 2 × 50 = 100. Row 5 has no cell
  // because it lies below the view.
  EXPECT_EQ(table->contentSize, (Size{150, 800}));
  EXPECT_EQ(shownTexts(*table), (std::vector<std::string>{"company 0", "company 1", "company 2", "company 3"}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->frame, (Rect{0, 100, 150, 50}));
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 5}), nullptr);
}

TEST_F(TableViewTest, ScrollingReusesTheCellsThatLeaveTheView) {
  table->reloadData();
  ASSERT_TRUE(Interaction::scroll(*table, {0, 400}));

  // An offset of 400 puts row 8 (400 to 450) at the top and row 11 (550 to 600) across the bottom
  // edge at 586. The four cells from the first load are reused, so both cellsMade and the subview
  // count stay at 4.
  EXPECT_EQ(shownTexts(*table), (std::vector<std::string>{"company 8", "company 9", "company 10", "company 11"}));
  EXPECT_EQ(list->cellsMade, 4);
  EXPECT_EQ(table->subviews().size(), 4u);

  Interaction::scroll(*table, {0, 5000});  // kept within the content
  // The largest offset is the content height minus the view height, 800 - 186 = 614.
  EXPECT_EQ(table->contentOffset, (Point{0, 800 - 186}));
}

TEST_F(TableViewTest, ReloadAsksForTheCountsAgainAndDropsTheSelection) {
  table->reloadData();
  Interaction::selectRow(*table, {0, 1});
  list->names.resize(2);

  // Reload asks for the count again after the list shrinks to two names, and clears the selection
  // in both the table and its cells.
  table->reloadData();

  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_EQ(shownTexts(*table), (std::vector<std::string>{"company 0", "company 1"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  for (const auto& cell : table->visibleCells()) EXPECT_FALSE(cell->selected);
}

TEST_F(TableViewTest, APersonsSelectionIsHeardAsWillDeselectDid) {
  table->reloadData();
  EXPECT_TRUE(Interaction::selectRow(*table, {0, 1}));
  EXPECT_TRUE(Interaction::selectRow(*table, {0, 12}));  // scrolled to first

  // The new row's will comes before the old row's deselect. Row 16 lies past the last row, so
  // selecting it returns false.
  EXPECT_EQ(list->heard, (std::vector<std::string>{"will 1", "did 1", "will 12", "deselect 1", "did 12"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 12}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 12})->selected);
  EXPECT_FALSE(Interaction::selectRow(*table, {0, 16}));
}

TEST_F(TableViewTest, WillSelectMayRefuseOrRedirect) {
  table->reloadData();
  list->refusedRow = 2;
  list->redirectedRow = 3;

  Interaction::selectRow(*table, {0, 2});
  EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
  Interaction::selectRow(*table, {0, 3});

  // Refused row 2 hears only will and is not selected. Row 3 is redirected to row 0, so did
  // reports 0 and row 0 becomes the selected row.
  EXPECT_EQ(list->heard, (std::vector<std::string>{"will 2", "will 3", "did 0"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 0}));
}

TEST_F(TableViewTest, TappingACellSelectsItsRowUnlessTheTableTakesNoTouches) {
  table->reloadData();
  auto cell = table->cellForRowAtIndexPath({0, 3});
  // A tap on the cell's label selects the cell's row. Once the table is hidden, both taps and
  // selectRow are refused and the delegate hears nothing more.
  EXPECT_TRUE(Interaction::tap(*cell->textLabel));
  EXPECT_EQ(list->heard, (std::vector<std::string>{"will 3", "did 3"}));

  table->hidden = true;
  EXPECT_FALSE(Interaction::tap(*cell));
  EXPECT_FALSE(Interaction::selectRow(*table, {0, 2}));
  EXPECT_EQ(list->heard.size(), 2u);
}

TEST_F(TableViewTest, TappingACellOfAScrolledTableSelectsThatCell) {
  table->reloadData();
  Interaction::scroll(*table, {0, 400});
  // After scrolling by 400, each tap reaches the cell at its scrolled position, and each new
  // selection deselects the previous one.
  for (int row : {9, 8, 10}) Interaction::tap(*table->cellForRowAtIndexPath({0, row}));
  EXPECT_EQ(list->heard,
            (std::vector<std::string>{"will 9", "did 9", "will 8", "deselect 9", "did 8", "will 10", "deselect 8",
                                      "did 10"}));
}

TEST_F(TableViewTest, CodeSelectionTellsTheDelegateNothing) {
  table->reloadData();
  // Selecting and deselecting from code send no delegate calls.
  table->selectRowAtIndexPath(IndexPath{0, 1});
  table->deselectRowAtIndexPath({0, 1});
  EXPECT_TRUE(list->heard.empty());
}

TEST_F(TableViewTest, HeaderViewAndSectionTitlesComeBeforeTheRows) {
  class Titled : public NamesList {
   public:
    std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int) override { return "快递公司"; }
  };
  auto titled = std::make_shared<Titled>();
  titled->names = {"a", "b"};
  table->dataSource = titled;
  table->delegate = titled;
  auto header = std::make_shared<View>(Rect{0, 0, 0, 30});
  table->setTableHeaderView(header);

  table->reloadData();

  EXPECT_EQ(header->frame, (Rect{0, 0, 150, 30}));
  // The header is stretched to the table's 150-point width. A 22-point section title follows the
  // 30-point header, so row 0 starts at 52 and the content height is 30 + 22 + 2 × 50 = 152.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}), (Rect{0, 52, 150, 50}));
  EXPECT_EQ(table->contentSize.height, 30 + 22 + 100);
}

TEST_F(TableViewTest, ATableWithoutADelegateUsesTheDefaultRowHeight) {
  table->delegate.reset();
  table->rowHeight = 158;
  table->reloadData();
  // With no delegate, the table uses rowHeight 158. Rows 0 (0 to 158) and 1 (158 to 316) overlap
  // the 186-point view, so two cells are shown.
  EXPECT_EQ(table->visibleCells().size(), 2u);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 158, 150, 158}));
}

TEST_F(TableViewTest, ACellWithoutReuseIdentifierIsNotReused) {
  class Unnamed : public NamesList {
   public:
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath&) override {
      // A cell without a reuse identifier is never pooled, so dequeuing with an empty identifier
      // gives nothing. After scrolling, four cells are still visible.
      EXPECT_EQ(table.dequeueReusableCellWithIdentifier(""), nullptr);
      return std::make_shared<TableViewCell>();
    }
  };
  auto unnamed = std::make_shared<Unnamed>();
  unnamed->names = list->names;
  table->dataSource = unnamed;
  table->reloadData();
  Interaction::scroll(*table, {0, 400});
  EXPECT_EQ(table->visibleCells().size(), 4u);
}

}  // namespace
}  // namespace platform
