#pragma once

#include <optional>

#include "platform/ui/TableView.h"

namespace movira {

// A table's rows counted from 0 at the top over all its sections, as a person counts them.
int rowFromTop(const platform::TableView& table, const platform::IndexPath& indexPath);
std::optional<platform::IndexPath> indexPathFromTop(const platform::TableView& table, int row);
int rowCount(const platform::TableView& table);

// Scrolls the table so that the row lies wholly within the part of the table on the screen,
// as a person does before touching anything in it; a row already there stays put.
void scrollRowOnScreen(platform::TableView& table, const platform::IndexPath& indexPath);

}  // namespace movira
