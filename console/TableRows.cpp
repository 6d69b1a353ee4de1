#include "console/TableRows.h"

namespace movira {

int rowFromTop(const platform::TableView& table, const platform::IndexPath& indexPath) {
  int row = indexPath.row;
  for (int section = 0; section < indexPath.section; ++section) row += table.numberOfRowsInSection(section);
  return row;
}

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

}  // namespace movira
