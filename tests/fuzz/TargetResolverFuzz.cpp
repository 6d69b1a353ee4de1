// A script's target ("send", "确定", "orders[3].open", "button[0]") on a screen with buttons,
// a label and a table whose rows hold buttons of their own.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "console/CommandParser.h"
#include "console/TargetResolver.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using namespace platform;

// Every button gets the same frame; only its identifier and its normal-state title differ.
std::shared_ptr<Button> button(const std::string& identifier, const std::string& title) {
  auto made = std::make_shared<Button>(Rect{10, 10, 100, 30});
  made->identifier = identifier;
  made->setTitleForState(title, ControlStateNormal);
  return made;
}

// Reports 40 rows, and each cell's content view holds its own "open" button titled 打开, so a target
// such as orders[3].open has a row and a button in it to reach.
class Rows : public TableViewDataSource {
 public:
  int tableViewNumberOfRowsInSection(TableView&, int) override { return 40; }
  std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
    auto cell = std::make_shared<TableViewCell>();
    cell->textLabel->text = "row " + std::to_string(indexPath.row);
    cell->contentView->addSubview(button("open", "打开"));
    return cell;
  }
};

std::shared_ptr<Window> screen() {
  // The main run loop is attached to the calling thread before any window or view is made.
  RunLoop::main().attachToCurrentThread();
  auto controller = std::make_shared<ViewController>();
  auto window = std::make_shared<Window>();
  window->setRootViewController(controller);
  window->makeKeyAndVisible();
  const auto view = controller->view();
  view->addSubview(button("send", "发货"));
  view->addSubview(button("okButton", "确定"));
  // Two buttons share the title 确定 under different identifiers, so a target by that title matches
  // more than one view.
  view->addSubview(button("cancelButton", "确定"));
  auto label = std::make_shared<Label>(Rect{10, 50, 200, 30});
  label->identifier = "title";
  // The label's text equals the first button's identifier "send".
  label->text = "send";
  view->addSubview(label);
  // Static, so the one data source outlives this call and stays alive for the whole process.
  static const auto rows = std::make_shared<Rows>();
  auto table = std::make_shared<TableView>(Rect{0, 200, 320, 132});
  table->identifier = "orders";
  table->dataSource = rows;
  table->reloadData();
  view->addSubview(table);
  return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first input and reused for every later one.
  static const auto window = screen();
  try {
    movira::TargetResolver({window}).resolve(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const movira::CommandError&) {
    // A target that names no single view is refused with its reason.
  }
  return 0;
}
