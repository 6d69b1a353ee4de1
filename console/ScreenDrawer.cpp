/*
 * Builds one text drawing of the whole UI, with a fresh ScreenDrawer for each call. draw first
 * names the views that are screens and gathers the presented alert controllers. It then walks the
 * window's view tree depth first, and drawTree chooses for each view between a screen heading, a
 * navigation bar, a table, a web page or a plain view line. Tables hand each cell to drawRow,
 * which sets inRow_ so that plain labels appear once, on the row's line. The keyboard, alerts,
 * overlay and outside lines follow the tree, each starting at depth zero, and every line passes
 * through add.
 */
#include "console/ScreenDrawer.h"

#include <algorithm>

#include "console/SeenViews.h"
#include "console/TableRows.h"
#include "console/ViewText.h"
#include "platform/foundation/Text.h"
#include "platform/services/AnnotationView.h"
#include "platform/services/SharingKit.h"
#include "platform/services/PaymentApp.h"
#include "platform/services/WebView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace movira {

namespace {

using platform::View;
using platform::ViewController;

// Which view is which screen: the top of every navigation stack, and each presented screen.
void nameScreens(const std::shared_ptr<ViewController>& controller, const std::string& role,
                 std::map<const View*, std::string>& names) {
  // A null controller ends the recursion, which is also how the presented chain in screenNames
  // stops.
  if (!controller) return;
  // Only the top of a navigation stack gets a name; the controllers below it stay unnamed.
  if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(controller)) {
    nameScreens(navigation->topViewController(), role, names);
  } else if (std::dynamic_pointer_cast<platform::AlertController>(controller)) {
    // Drawn with the other alerts, its buttons numbered.
  } else if (controller->isViewLoaded()) {
    // The name is the role, a space and the controller's typeName; a controller whose view is not
    // loaded gets no name.
    names[controller->view().get()] = role + " " + controller->typeName();
  }
}

// The alerts of the newer kind, presented over the screens, back to front.
std::vector<std::shared_ptr<platform::AlertController>> presentedAlerts(const platform::Window& window) {
  std::vector<std::shared_ptr<platform::AlertController>> alerts;
  // The loop follows presentedViewController from the root and keeps only alert controllers, so
  // the first one kept was presented earliest.
  for (auto shown = window.rootViewController(); shown; shown = shown->presentedViewController())
    if (auto alert = std::dynamic_pointer_cast<platform::AlertController>(shown)) alerts.push_back(alert);
  return alerts;
}

std::map<const View*, std::string> screenNames(const platform::Window& window) {
  std::map<const View*, std::string> names;
  nameScreens(window.rootViewController(), "screen", names);
  // The root was already named as "screen" above; each step moves to the next presented
  // controller, and nameScreens ignores the final null.
  for (auto shown = window.rootViewController(); shown;) {
    shown = shown->presentedViewController();
    nameScreens(shown, "presented", names);
  }
  return names;
}

// A label without identifier inside a table row: its text goes on the row's line.
bool isPlainLabel(const View& view) {
  const auto* label = dynamic_cast<const platform::Label*>(&view);
  // A label whose text is empty or absent is not plain, and it is left to the ordinary view
  // drawing.
  return label && label->identifier.empty() && label->text && !label->text->empty();
}

std::string accessoryMark(platform::TableViewCellAccessoryType accessory) {
  switch (accessory) {
    case platform::TableViewCellAccessoryType::DisclosureIndicator:
      return ">";
    case platform::TableViewCellAccessoryType::DetailDisclosureButton:
      return "(i)";
    case platform::TableViewCellAccessoryType::Checkmark:
      return "checked";
    case platform::TableViewCellAccessoryType::None:
      break;
  }
  // None, and any value not listed, gives an empty mark, which drawRow leaves off the line.
  return "";
}

}  // namespace

std::string ScreenDrawer::draw(const std::shared_ptr<platform::Window>& window) {
  ScreenDrawer drawer(window ? screenNames(*window) : std::map<const View*, std::string>{},
                      KindNumbers(seenViews(window)));
  if (window) {
    drawer.presentedAlerts_ = presentedAlerts(*window);
    window->layoutIfNeeded();
    drawer.drawChildren(*window, 0);
  } else {
    // A missing window still yields a drawing: this line, followed by the keyboard, alerts,
    // overlay and outside lines.
    drawer.add(0, "(no window)");
  }
  // These parts always follow the tree, in this order, whatever the window holds.
  drawer.drawKeyboard();
  drawer.drawAlerts();
  drawer.drawOverlay();
  drawer.drawOutside();
  return std::move(drawer.out_);
}

// Every line of the drawing passes here, so outside text reaches the terminal tamed.
void ScreenDrawer::add(int depth, const std::string& text) {
  // Each level adds two spaces, so depth 3 gives six spaces before the text.
  out_.append(static_cast<std::size_t>(depth) * 2, ' ');
  out_ += platform::terminalLine(text);
  out_ += '\n';
}

void ScreenDrawer::addLines(int depth, const std::vector<std::string>& lines) {
  for (const auto& line : lines) add(depth, ViewText::quoted(line));
}

void ScreenDrawer::drawTree(const std::shared_ptr<View>& view, int depth) {
  // A transparent view hides its whole subtree.
  if (isTransparent(*view)) return;
  // An alert controller's view is skipped here, because drawAlerts draws it with numbered buttons.
  for (const auto& alert : presentedAlerts_)
    if (alert->isViewLoaded() && alert->view() == view) return;
  // A screen gets its name and state in place of the view's own line, and its children are drawn
  // one level deeper.
  if (const auto named = screenNames_.find(view.get()); named != screenNames_.end()) {
    const std::string state = ViewText::state(*view);
    add(depth, named->second + (state.empty() ? "" : " " + state));
    drawChildren(*view, depth + 1);
    return;
  }
  if (const auto* bar = dynamic_cast<const platform::NavigationBar*>(view.get())) {
    // An unseen bar hides its items as well; a seen one lists the items of each non-transparent
    // slot directly beneath it.
    if (!isSeen(*bar)) return;
    add(depth, "navigation bar");
    // The bar's slots only place the items; the items are what a person sees.
    for (const auto& slot : bar->subviews())
      if (!isTransparent(*slot)) drawChildren(*slot, depth + 1);
    return;
  }
  // Tables and web views draw their contents their own way, and they are skipped whole when
  // unseen.
  if (const auto* table = dynamic_cast<const platform::TableView*>(view.get())) {
    if (isSeen(*table)) drawTable(*table, depth);
    return;
  }
  if (const auto* web = dynamic_cast<const platform::WebView*>(view.get())) {
    if (isSeen(*web)) drawPage(*web, depth);
    return;
  }
  // A view that is not drawn passes its own depth on to its children, so invisible containers add
  // no indentation; inside a row, plain labels are skipped because the row's line already shows
  // them.
  const bool drawn = isSeen(*view) && ViewText::showsSomething(*view) && !(inRow_ && isPlainLabel(*view));
  const bool isPin = dynamic_cast<const platform::AnnotationView*>(view.get()) != nullptr;
  if (drawn) {
    // Only map pins carry the KIND[N] number.
    add(depth, ViewText::line(*view, isPin ? numbers_.of(*view) : std::nullopt));
    addLines(depth + 1, ViewText::textLines(*view));
  }
  drawChildren(*view, drawn ? depth + 1 : depth);
}

void ScreenDrawer::drawChildren(const View& view, int depth) {
  for (const auto& child : inReadingOrder(view)) drawTree(child, depth);
}

// Rows, section headers and the table's own header and footer, top to bottom.
void ScreenDrawer::drawTable(const platform::TableView& table, int depth) {
  add(depth, ViewText::line(table));
  for (const auto& view : inReadingOrder(table)) {
    const auto cell = std::dynamic_pointer_cast<platform::TableViewCell>(view);
    // Views in a table that are not cells with an index path, such as headers and footers, are
    // drawn as ordinary trees.
    const auto indexPath = cell ? table.indexPathForCell(*cell) : std::nullopt;
    if (!indexPath) {
      drawTree(view, depth + 1);
    } else if (!isTransparent(*cell)) {
      // Transparent cells are skipped; a visible cell is numbered by what rowFromTop gives for its
      // index path.
      drawRow(rowFromTop(table, *indexPath), cell, depth + 1);
    }
  }
}

// One line per row with the texts of its plain labels; what can be told apart (views with
// an identifier, controls) gets lines of its own under it.
void ScreenDrawer::drawRow(int row, const std::shared_ptr<platform::TableViewCell>& cell, int depth) {
  // A row reads like [2] "Name" "Price" > selected, with the labels in the order that seenViews
  // gives them.
  std::string line = "[" + std::to_string(row) + "]";
  for (const auto& view : seenViews(cell))
    if (isPlainLabel(*view)) line += " " + ViewText::quoted(*static_cast<const platform::Label&>(*view).text);
  for (const auto& word : {accessoryMark(cell->accessoryType), std::string(cell->selected ? "selected" : "")})
    if (!word.empty()) line += " " + word;
  add(depth, line);
  // The previous flag is restored, so leaving a row that is nested in another row keeps the outer
  // row's setting.
  const bool outerRow = inRow_;
  inRow_ = true;
  drawChildren(*cell, depth + 1);
  inRow_ = outerRow;
}

// The page as readable text under the web view's line.
void ScreenDrawer::drawPage(const platform::WebView& web, int depth) {
  add(depth, ViewText::line(web));
  const auto& page = web.pageText();
  // Without page text, only the web view's own line is drawn.
  if (!page) return;
  if (page->title) add(depth + 1, "title " + ViewText::quoted(*page->title));
  addLines(depth + 1, page->lines);
}

void ScreenDrawer::drawKeyboard() {
  const auto responder = platform::Keyboard::firstResponder();
  if (!responder) return;
  // The responder is named by its identifier, or by its kind when the identifier is empty.
  add(0, "keyboard for " + (responder->identifier.empty() ? ViewText::kind(*responder) : responder->identifier));
  if (const auto accessory = platform::Keyboard::accessoryView()) drawTree(accessory, 1);
}

void ScreenDrawer::drawAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                             const std::vector<std::string>& buttons) {
  add(0, title ? "alert " + ViewText::quoted(*title) : "alert");
  if (message) addLines(1, ViewText::linesOf(*message));
  // Buttons are numbered from 0, in their action or button-index order.
  for (std::size_t i = 0; i < buttons.size(); ++i) add(1, "[" + std::to_string(i) + "] " + buttons[i]);
}

// The presented ones first: an alert view shows above them and takes "alert B" first.
void ScreenDrawer::drawAlerts() {
  for (const auto& alert : presentedAlerts_) {
    std::vector<std::string> buttons;
    for (const auto& action : alert->actions()) buttons.push_back(action.title);
    drawAlert(alert->title, alert->message, buttons);
  }
  for (const auto& alert : platform::AlertView::visibleAlerts()) {
    std::vector<std::string> buttons;
    for (int i = 0; i < alert->numberOfButtons(); ++i) buttons.push_back(alert->buttonTitleAtIndex(i));
    drawAlert(alert->title, alert->message, buttons);
  }
}

void ScreenDrawer::drawOverlay() {
  using State = platform::ProgressOverlay::State;
  const State state = platform::ProgressOverlay::state();
  if (state == State::Hidden) return;
  // Any state other than Status or Success is drawn as error.
  const char* kind = state == State::Status ? "busy" : state == State::Success ? "success" : "error";
  add(0, std::string("overlay ") + kind + " " + ViewText::quoted(platform::ProgressOverlay::status()));
}

void ScreenDrawer::drawOutside() {
  // Each of these lines appears only while its value is present.
  if (const auto& tip = platform::SharingKit::shared().statusBarTip()) add(0, "status bar " + ViewText::quoted(*tip));
  if (const auto& payment = platform::PaymentApp::shared().pending()) add(0, "payment app: " + payment->order);
}

}  // namespace movira
