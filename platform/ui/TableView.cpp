/*
 * Lays out a table and shows only the rows in view. reloadData asks the data source for section
 * and row counts, computeLayout stacks headers and rows into offsets using the delegate's heights
 * (or the shared default delegate's), and tile adds cells only for rows that overlap the frame at
 * the current content offset. Cells of rows that leave the view go into per-identifier pools,
 * which dequeueReusableCellWithIdentifier hands out again. Section headers come and go the same
 * way. Selection is one optional index path, copied onto each visible cell's selected flag.
 * Geometry answers only hold after a reload, which the first layoutSubviews triggers.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/RunLoop.h"

namespace platform {

double TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
  return tableView.rowHeight;
}

double TableViewDelegate::tableViewHeightForHeaderInSection(TableView& tableView, int section) {
  auto source = tableView.dataSource.lock();
  // Only whether the data source returns a title at all matters here, not what the title says.
  const bool titled = source && source->tableViewTitleForHeaderInSection(tableView, section);
  // Calls the delegate's own view method, so a subclass that overrides only the view still gets
  // sectionHeaderHeight; with neither a title nor a view the section header takes no space.
  return titled || tableViewViewForHeaderInSection(tableView, section) ? tableView.sectionHeaderHeight : 0;
}

namespace {

// Treats the range as half-open and never counts zero height: a row at top 88, height 44, against
// a view from 0 to 88 fails top < visibleBottom and is not shown.
bool overlaps(double top, double height, double visibleTop, double visibleBottom) {
  return height > 0 && top < visibleBottom && top + height > visibleTop;
}

}  // namespace

std::shared_ptr<TableViewDelegate> TableView::delegateOrDefault() const {
  // One default delegate shared by every table, used whenever the weak delegate is unset or
  // expired, so layout always has heights to ask for.
  static const auto platformDefaults = std::make_shared<TableViewDelegate>();
  auto d = delegate.lock();
  return d ? d : platformDefaults;
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (headerView_) headerView_->removeFromSuperview();
  headerView_ = std::move(view);
  if (headerView_) addSubview(headerView_);
  // The header's height moves every section's offsets, so a loaded table lays out again; before
  // the first load, layoutSubviews will do it.
  if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (footerView_) footerView_->removeFromSuperview();
  footerView_ = std::move(view);
  if (footerView_) addSubview(footerView_);
  if (loaded_) reloadData();
}

int TableView::numberOfRowsInSection(int section) const {
  // Sections out of range count zero rows, which is how isValid rejects a bad section without a
  // separate bounds check.
  return section >= 0 && section < numberOfSections() ? rowCounts_[static_cast<std::size_t>(section)] : 0;
}

bool TableView::isValid(const IndexPath& indexPath) const {
  return indexPath.row >= 0 && indexPath.row < numberOfRowsInSection(indexPath.section);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
  if (!isValid(indexPath)) return {};
  const auto& section = sections_[static_cast<std::size_t>(indexPath.section)];
  const auto row = static_cast<std::size_t>(indexPath.row);
  return {0, section.rowTops[row], frame.width, section.rowHeights[row]};
}

void TableView::reloadData() {
  assertMainThread();
  loaded_ = true;
  while (!visible_.empty()) recycle(visible_.begin()->first);
  for (auto& [section, header] : sectionHeaders_) header->removeFromSuperview();
  sectionHeaders_.clear();
  selected_.reset();

  rowCounts_.clear();
  if (auto source = dataSource.lock()) {
    // Negative counts from the data source become zero.
    const int sections = std::max(0, source->numberOfSectionsInTableView(*this));
    for (int s = 0; s < sections; ++s) rowCounts_.push_back(std::max(0, source->tableViewNumberOfRowsInSection(*this, s)));
  }
  computeLayout();
  tile();
}

void TableView::computeLayout() {
  auto d = delegateOrDefault();
  // Sections start below the table header view. With a 100-high header, sectionHeaderHeight 22 and
  // rows of 44, section 0's header sits at 100 and its rows at 122 and 166.
  double y = headerView_ ? headerView_->frame.height : 0;
  sections_.assign(rowCounts_.size(), {});
  for (std::size_t s = 0; s < rowCounts_.size(); ++s) {
    auto& section = sections_[s];
    section.headerTop = y;
    section.headerHeight = d->tableViewHeightForHeaderInSection(*this, static_cast<int>(s));
    y += section.headerHeight;
    for (int r = 0; r < rowCounts_[s]; ++r) {
      const double h = d->tableViewHeightForRowAtIndexPath(*this, {static_cast<int>(s), r});
      section.rowTops.push_back(y);
      section.rowHeights.push_back(h);
      y += h;
    }
  }
  // The footer follows the last row, and the content height adds its height.
  footerTop_ = y;
  contentSize = {frame.width, y + (footerView_ ? footerView_->frame.height : 0)};
}

void TableView::layoutSubviews() {
  // The first layout does a full reload, which tiles on its own, so tiling again would repeat the
  // work.
  if (!loaded_) {
    reloadData();
    return;
  }
  tile();
}

void TableView::tile() {
  placeHeaderAndFooter();
  const double top = contentOffset.y;
  const double bottom = top + frame.height;
  placeSectionHeaders(top, bottom);

  std::vector<IndexPath> wanted;
  for (std::size_t s = 0; s < sections_.size(); ++s)
    for (std::size_t r = 0; r < sections_[s].rowTops.size(); ++r)
      if (overlaps(sections_[s].rowTops[r], sections_[s].rowHeights[r], top, bottom))
        wanted.push_back({static_cast<int>(s), static_cast<int>(r)});

  // Collects first and recycles afterwards, because recycle erases from visible_ and would break
  // the iteration.
  std::vector<IndexPath> gone;
  for (const auto& [indexPath, cell] : visible_)
    if (std::find(wanted.begin(), wanted.end(), indexPath) == wanted.end()) gone.push_back(indexPath);
  for (const auto& indexPath : gone) recycle(indexPath);

  auto source = dataSource.lock();
  for (const auto& indexPath : wanted) {
    // Rows already shown are kept; without a data source no new cells are made.
    if (visible_.count(indexPath) || !source) continue;
    auto cell = source->tableViewCellForRowAtIndexPath(*this, indexPath);
    if (!cell) throw std::logic_error("the table's data source gave no cell for a row");
    cell->frame = rectForRowAtIndexPath(indexPath);
    cell->selected = selected_ == indexPath;
    // Index 0 puts the cell at the back, under the header, footer and section headers added with
    // addSubview.
    insertSubviewAtIndex(cell, 0);
    visible_[indexPath] = cell;
    // Lays out the cell at once so its labels fit the frame it was just given.
    cell->layoutIfNeeded();
  }
}

void TableView::placeHeaderAndFooter() {
  if (headerView_) headerView_->frame = {0, 0, frame.width, headerView_->frame.height};
  if (footerView_) footerView_->frame = {0, footerTop_, frame.width, footerView_->frame.height};
}

void TableView::placeSectionHeaders(double top, double bottom) {
  auto d = delegateOrDefault();
  auto source = dataSource.lock();
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const int section = static_cast<int>(s);
    // Section headers are not pinned: they scroll out and are removed like rows.
    const bool inView = overlaps(sections_[s].headerTop, sections_[s].headerHeight, top, bottom);
    auto existing = sectionHeaders_.find(section);
    if (!inView) {
      if (existing != sectionHeaders_.end()) {
        existing->second->removeFromSuperview();
        sectionHeaders_.erase(existing);
      }
      continue;
    }
    // A header already shown is kept as it is, and its title is not asked for again until it
    // leaves the view or the table reloads.
    if (existing != sectionHeaders_.end()) continue;
    auto header = d->tableViewViewForHeaderInSection(*this, section);
    if (!header) {
      // Without a delegate view, the header is a plain label holding the data source's title,
      // which may be none when a delegate gives a height but no title.
      auto title = std::make_shared<Label>();
      title->text = source ? source->tableViewTitleForHeaderInSection(*this, section) : std::nullopt;
      header = title;
    }
    header->frame = {0, sections_[s].headerTop, frame.width, sections_[s].headerHeight};
    addSubview(header);
    sectionHeaders_[section] = header;
  }
}

void TableView::recycle(const IndexPath& indexPath) {
  auto it = visible_.find(indexPath);
  if (it == visible_.end()) return;
  auto cell = it->second;
  visible_.erase(it);
  cell->removeFromSuperview();
  // A cell without a reuse identifier is simply released from the table.
  if (cell->reuseIdentifier) reusable_[*cell->reuseIdentifier].push_back(cell);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier) {
  // operator[] creates an empty pool for an identifier seen for the first time.
  auto& pool = reusable_[reuseIdentifier];
  if (pool.empty()) return nullptr;
  auto cell = pool.back();
  pool.pop_back();
  cell->selected = false;
  cell->prepareForReuse();
  return cell;
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
  auto it = visible_.find(indexPath);
  return it == visible_.end() ? nullptr : it->second;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  // Matches by identity, so it finds only a cell that is on screen now.
  for (const auto& [indexPath, shown] : visible_)
    if (shown.get() == &cell) return indexPath;
  return std::nullopt;
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
  std::vector<std::shared_ptr<TableViewCell>> cells;
  for (const auto& [indexPath, cell] : visible_) cells.push_back(cell);
  return cells;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath) {
  if (!isValid(indexPath)) return;
  const Rect row = rectForRowAtIndexPath(indexPath);
  // A fully visible row causes no scroll; otherwise the row's top goes to the top of the frame,
  // e.g. a row at 440 in a 400-high view scrolled to 0 moves the offset to 440.
  if (row.y >= contentOffset.y && row.maxY() <= contentOffset.y + frame.height) return;
  setContentOffset({contentOffset.x, row.y});
}

void TableView::markSelection() {
  for (const auto& [indexPath, cell] : visible_) cell->selected = selected_ == indexPath;
}

void TableView::selectRowAtIndexPath(std::optional<IndexPath> indexPath) {
  // An invalid or absent path clears the selection instead of keeping the old one.
  selected_ = indexPath && isValid(*indexPath) ? indexPath : std::nullopt;
  markSelection();
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath) {
  if (selected_ != indexPath) return;
  selected_.reset();
  markSelection();
}

void TableView::selectRowAsPerson(const IndexPath& indexPath) {
  if (!allowsSelection || !isValid(indexPath)) return;
  // Needs the table to be owned by a shared_ptr, and holds it through the delegate calls below in
  // case one of them releases the table.
  auto keepAlive = shared_from_this();
  auto d = delegate.lock();
  // Without a delegate the row is selected as given.
  const auto target = d ? d->tableViewWillSelectRowAtIndexPath(*this, indexPath) : indexPath;
  if (!target || !isValid(*target)) return;
  // Picking the row that is already selected does not send did-deselect.
  if (selected_ && selected_ != target) {
    const IndexPath old = *selected_;
    deselectRowAtIndexPath(old);
    if (d) d->tableViewDidDeselectRowAtIndexPath(*this, old);
  }
  selectRowAtIndexPath(target);
  if (d) d->tableViewDidSelectRowAtIndexPath(*this, *target);
}

}  // namespace platform
