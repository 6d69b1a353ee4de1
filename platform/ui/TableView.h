#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(TableView&) { return 1; }
  virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
  virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& tableView,
                                                                        const IndexPath& indexPath) = 0;
  virtual std::optional<std::string> tableViewTitleForHeaderInSection(TableView&, int) { return std::nullopt; }
};

// Every operation is optional; the defaults are what the platform does without a delegate.
class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual double tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath);
  // By default a section with a header view or title gets the table's sectionHeaderHeight.
  virtual double tableViewHeightForHeaderInSection(TableView& tableView, int section);
  virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int) { return nullptr; }
  // May redirect the selection to another row, or answer none to refuse it.
  virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    return indexPath;
  }
  virtual void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) {}
  virtual void tableViewDidDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
};

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine };

// Rows of cells that a data source supplies. The table asks for the number of rows when it
// reloads and for cells only for the rows within its frame at the current content offset,
// so a table needs a frame to show anything. Rows scrolled out return their cells for reuse.
class TableView : public ScrollView {
 public:
  static constexpr double kDefaultRowHeight = 44;
  static constexpr double kDefaultSectionHeaderHeight = 22;

  explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain)
      : ScrollView(frame), style(style) {}

  std::string kind() const override { return "table"; }

  const TableViewStyle style;
  std::weak_ptr<TableViewDataSource> dataSource;
  std::weak_ptr<TableViewDelegate> delegate;
  double rowHeight = kDefaultRowHeight;
  double sectionHeaderHeight = kDefaultSectionHeaderHeight;
  TableViewCellSeparatorStyle separatorStyle = TableViewCellSeparatorStyle::SingleLine;
  bool allowsSelection = true;

  // Above the first section and below the last; their heights are their frames' heights.
  void setTableHeaderView(std::shared_ptr<View> view);
  void setTableFooterView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& tableHeaderView() const { return headerView_; }
  const std::shared_ptr<View>& tableFooterView() const { return footerView_; }

  // Asks the data source for its sections and rows again, drops the selection and shows the
  // rows now in view.
  void reloadData();
  // A reused cell with the identifier, or none.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier);

  // As at the last reload.
  int numberOfSections() const { return static_cast<int>(rowCounts_.size()); }
  int numberOfRowsInSection(int section) const;
  Rect rectForRowAtIndexPath(const IndexPath& indexPath) const;
  // The cell of a row in view, else none.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
  void scrollToRowAtIndexPath(const IndexPath& indexPath);

  // Selection by the code: the delegate is not told.
  std::optional<IndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(std::optional<IndexPath> indexPath);
  void deselectRowAtIndexPath(const IndexPath& indexPath);

  void layoutSubviews() override;

 private:
  friend class Interaction;
  // A person's selection, as the delegate sees it: will-select (which may redirect or
  // refuse), the old row's did-deselect, then did-select.
  void selectRowAsPerson(const IndexPath& indexPath);

  struct SectionLayout {
    double headerTop = 0;
    double headerHeight = 0;
    std::vector<double> rowTops;
    std::vector<double> rowHeights;
  };

  std::shared_ptr<TableViewDelegate> delegateOrDefault() const;
  bool isValid(const IndexPath& indexPath) const;
  void computeLayout();
  void tile();
  void placeHeaderAndFooter();
  void placeSectionHeaders(double top, double bottom);
  void recycle(const IndexPath& indexPath);
  void markSelection();

  std::shared_ptr<View> headerView_;
  std::shared_ptr<View> footerView_;
  bool loaded_ = false;
  std::vector<int> rowCounts_;
  std::vector<SectionLayout> sections_;
  double footerTop_ = 0;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<int, std::shared_ptr<View>> sectionHeaders_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
  std::optional<IndexPath> selected_;
};

}  // namespace platform
