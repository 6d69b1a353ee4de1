#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/KindNumbers.h"
#include "platform/ui/View.h"

namespace platform {
class AlertController;
class TableView;
class TableViewCell;
class WebView;
class Window;
}  // namespace platform

namespace movira {

// Draws what a person sees as text, generically from the view tree, so that every screen
// is drawn without code of its own: the window's screens back to front (a navigation bar
// before what lies beside it), one line per view that shows something, indented by nesting;
// a map's pins numbered as KIND[N] counts them; then the keyboard, the alerts of either kind
// with their buttons numbered, the progress overlay, the status bar's tip and the payment
// waiting in the payment app. A web view's page is drawn as its readable text. (The events
// outside the app are told once each, by EventLines.)
class ScreenDrawer {
 public:
  // Main thread only.
  static std::string draw(const std::shared_ptr<platform::Window>& window);

 private:
  ScreenDrawer(std::map<const platform::View*, std::string> screenNames, KindNumbers numbers)
      : screenNames_(std::move(screenNames)), numbers_(std::move(numbers)) {}

  void drawTree(const std::shared_ptr<platform::View>& view, int depth);
  void drawChildren(const platform::View& view, int depth);
  void drawTable(const platform::TableView& table, int depth);
  void drawRow(int row, const std::shared_ptr<platform::TableViewCell>& cell, int depth);
  void drawPage(const platform::WebView& web, int depth);
  void drawKeyboard();
  void drawAlerts();
  void drawAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                 const std::vector<std::string>& buttons);
  void drawOverlay();
  void drawOutside();
  void add(int depth, const std::string& text);
  // Each line quoted on a line of its own.
  void addLines(int depth, const std::vector<std::string>& lines);

  std::map<const platform::View*, std::string> screenNames_;
  KindNumbers numbers_;
  std::vector<std::shared_ptr<platform::AlertController>> presentedAlerts_;
  // Inside a table row, plain labels are on the row's line already.
  bool inRow_ = false;
  std::string out_;
};

}  // namespace movira
