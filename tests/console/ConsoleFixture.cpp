/*
 * Supplies the rows of NumberedRows. Each cell is labelled with its row number and holds its own
 * button with the identifier "open", so a test can reach the button of one chosen row.
 */
#include "ConsoleFixture.h"

#include "platform/ui/Button.h"

namespace movira::consoletest {

std::shared_ptr<platform::TableViewCell> NumberedRows::tableViewCellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath) {
  auto cell = std::make_shared<platform::TableViewCell>();
  cell->textLabel->text = "row " + std::to_string(indexPath.row);
  // The button sits at x 250 inside the cell's content view, so each row carries a separate
  // control.
  auto open = std::make_shared<platform::Button>(platform::Rect{250, 5, 60, 30});
  open->identifier = "open";
  open->setTitleForState("打开", platform::ControlStateNormal);
  cell->contentView->addSubview(open);
  return cell;
}

}  // namespace movira::consoletest
