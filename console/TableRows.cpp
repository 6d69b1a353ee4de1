/*
 * Maps a table's index paths to a single row number counted over all sections and back, and
 * scrolls a table so that a given row lies wholly in the part of the table on the screen. Every
 * count comes from numberOfSections and numberOfRowsInSection.
 */
#include "console/TableRows.h"

#include <algorithm>

#include "console/SeenViews.h"
#include "platform/ui/Screen.h"

namespace movira {

// Adds the rows of all earlier sections. Example: sections of 3 and 2 rows, row 1 of section 1
// gives 3 + 1 = 4.
int rowFromTop(const platform::TableView& table, const platform::IndexPath& indexPath) {
  int row = indexPath.row;
  for (int section = 0; section < indexPath.section; ++section) row += table.numberOfRowsInSection(section);
  return row;
}

// Subtracts each section's count until the row falls inside one. With sections of 3 and 2 rows, 4
// becomes 1 in section 1. A negative row or one at or past the total gives nothing.
std::optional<platform::IndexPath> indexPathFromTop(const platform::TableView& table, int row) {
  for (int section = 0; section < table.numberOfSections(); ++section) {
    const int rows = table.numberOfRowsInSection(section);
    if (row >= 0 && row < rows) return platform::IndexPath::forRowInSection(row, section);
    row -= rows;
  }
  return std::nullopt;
}

int rowCount(const platform::TableView& table) {
  int rows = 0;
  for (int section = 0; section < table.numberOfSections(); ++section) rows += table.numberOfRowsInSection(section);
  return rows;
}

void scrollRowOnScreen(platform::TableView& table, const platform::IndexPath& indexPath) {
  const platform::Rect placed = frameOnScreen(table);
  const platform::Rect screen = platform::Screen::main().bounds();
  // The part of the table on the screen, in the table's own coordinates.
  const double top = std::max(placed.y, screen.y) - placed.y;
  // top and bottom bound the visible band measured from the table's frame top. Example: a table at
  // y -100 on a screen from 0 has top = 100.
  const double bottom = std::min(placed.maxY(), screen.maxY()) - placed.y;
  const platform::Rect row = table.rectForRowAtIndexPath(indexPath);
  // The row's rect is in content coordinates; subtracting the offset places it in the band's
  // coordinates.
  const double rowTop = row.y - table.contentOffset.y;
  if (rowTop >= top && rowTop + row.height <= bottom) return;
  // Aligns the row's top with the band's top. A row taller than the band is never wholly inside
  // it, so it is always scrolled this way.
  table.setContentOffset({table.contentOffset.x, row.y - top});
}

}  // namespace movira
