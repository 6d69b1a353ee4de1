/*
 * Turns a command's target text into one view among those seen in the resolver's root trees. A
 * plain target is matched by identifier, else by visible text, over all seen views. "NAME[N]"
 * picks row N of the seen table with identifier NAME, scrolled on screen, or else the N-th seen
 * view of kind NAME. A ".INNER" suffix is then matched among the seen views inside that container.
 * Every failure throws CommandError carrying hints from TargetHints. The seen views are gathered
 * afresh on each call.
 */
#include "console/TargetResolver.h"

#include <re2/re2.h>

#include "console/CommandParser.h"
#include "console/SeenViews.h"
#include "console/TargetHints.h"
#include "console/TableRows.h"
#include "console/ViewText.h"
#include "platform/foundation/Text.h"
#include "platform/ui/TableView.h"

namespace movira {

namespace {

using platform::View;

// The found views' descriptions, joined with "; ".
std::string describeAll(const std::vector<std::shared_ptr<View>>& views) {
  std::string out;
  for (const auto& view : views) out += (out.empty() ? "" : "; ") + ViewText::line(*view);
  return out;
}

}  // namespace

std::vector<std::shared_ptr<View>> TargetResolver::matching(const std::vector<std::shared_ptr<View>>& scope,
                                                            const std::string& target) {
  std::vector<std::shared_ptr<View>> byIdentifier;
  std::vector<std::shared_ptr<View>> byText;
  // A view whose identifier equals the target is never tested by text, so each view lands in at
  // most one list.
  for (const auto& view : scope) {
    if (view->identifier == target)
      byIdentifier.push_back(view);
    else if (ViewText::visibleText(*view) == target)
      byText.push_back(view);
  }
  // An identifier is what a script means first; a text that happens to equal it is not.
  return byIdentifier.empty() ? byText : byIdentifier;
}

// No match throws with the nearest names in scope. Several matches throw listing them all, plus
// ways to pick one drawn from every seen view, not just the scope.
std::shared_ptr<View> TargetResolver::unique(const std::vector<std::shared_ptr<View>>& scope,
                                             const std::string& target) const {
  const auto found = matching(scope, target);
  if (found.empty()) {
    throw CommandError("no view \"" + target + "\" on the screen" + TargetHints::nearestNames(scope, target));
  }
  if (found.size() > 1) {
    throw CommandError("\"" + target + "\" matches " + std::to_string(found.size()) + " views: " + describeAll(found) +
                       TargetHints::waysToPick(found, seen(), target));
  }
  return found.front();
}

// Trees come in roots_ order (back to front), each in reading order, so KIND[N] counts the back
// trees' views first.
std::vector<std::shared_ptr<View>> TargetResolver::seen() const {
  std::vector<std::shared_ptr<View>> all;
  for (const auto& root : roots_) {
    auto views = seenViews(root);
    all.insert(all.end(), views.begin(), views.end());
  }
  return all;
}

// Only seen tables are candidates, matched by identifier or text as any target. The static cast
// holds because every entry passed the TableView check.
std::shared_ptr<platform::TableView> TargetResolver::table(const std::string& name) const {
  std::vector<std::shared_ptr<View>> tables;
  for (const auto& view : seen())
    if (std::dynamic_pointer_cast<platform::TableView>(view)) tables.push_back(view);
  return std::static_pointer_cast<platform::TableView>(unique(tables, name));
}

platform::IndexPath TargetResolver::indexPathOfRow(const platform::TableView& table, const std::string& tableName,
                                                   int row) {
  if (const auto indexPath = indexPathFromTop(table, row)) return *indexPath;
  throw CommandError("table " + tableName + " has no row " + std::to_string(row) + " (it has " +
                     std::to_string(rowCount(table)) + ")");
}

// The table is scrolled before its cell is asked for, so the row lies on the screen. A null cell
// throws.
std::shared_ptr<View> TargetResolver::cellOfRow(const std::string& tableName, int row) const {
  const auto found = table(tableName);
  const auto indexPath = indexPathOfRow(*found, tableName, row);
  scrollRowOnScreen(*found, indexPath);
  auto cell = found->cellForRowAtIndexPath(indexPath);
  if (!cell) throw CommandError("row " + std::to_string(row) + " of " + tableName + " cannot be shown");
  return cell;
}

// n counts from 0 and is not negative, since it comes from digits only. Example: two buttons seen,
// "button[2]" throws "there are only 2 views of kind button".
std::shared_ptr<View> TargetResolver::nthOfKind(const std::string& kind, int n) const {
  std::vector<std::shared_ptr<View>> ofKind;
  for (const auto& view : seen())
    if (ViewText::kind(*view) == kind) ofKind.push_back(view);
  if (ofKind.empty()) {
    throw CommandError("no table and no view of kind \"" + kind + "\" on the screen" +
                       TargetHints::nearestKinds(seen(), kind));
  }
  if (n >= static_cast<int>(ofKind.size())) {
    const std::string views = ofKind.size() == 1 ? "is only 1 view" : "are only " + std::to_string(ofKind.size()) + " views";
    throw CommandError("there " + views + " of kind " + kind);
  }
  return ofKind[static_cast<std::size_t>(n)];
}

// Only an exact identifier counts here, so a table's visible text never turns NAME[N] into a row.
bool TargetResolver::hasTable(const std::string& name) const {
  for (const auto& view : seen())
    if (std::dynamic_pointer_cast<platform::TableView>(view) && view->identifier == name) return true;
  return false;
}

std::shared_ptr<View> TargetResolver::resolve(const std::string& target) const {
  // Example: "question[1].一般" gives name "question", digits "1" and within "一般"; "okButton" does
  // not match and is looked up whole.
  static const RE2 item(R"((.+)\[(\d+)\](?:\.(.+))?)");
  std::string name, digits, within;
  if (!RE2::FullMatch(target, item, &name, &digits, &within)) return unique(seen(), target);

  const auto parsed = platform::parseInteger(digits);
  if (!parsed) throw CommandError("number " + digits + " is too large");
  const int n = *parsed;
  // A table with identifier NAME wins over a kind of the same name.
  const auto container = hasTable(name) ? cellOfRow(name, n) : nthOfKind(name, n);
  if (within.empty()) return container;  // never empty when given: ".+"
  auto inside = seenViews(container);
  // The container itself is dropped so that it cannot match its own inner target.
  std::erase(inside, container);
  return unique(inside, within);
}

}  // namespace movira
