#include "console/TargetHints.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <tuple>

#include "console/KindNumbers.h"
#include "console/SeenViews.h"
#include "console/TableRows.h"
#include "console/TargetResolver.h"
#include "console/ViewText.h"
#include "platform/ui/TableView.h"

namespace movira {

namespace {

using platform::View;

constexpr std::size_t kMostSuggestions = 3;
// Shorter text is found inside too many names to mean one of them.
constexpr std::size_t kShortestPart = 3;

// The characters of a text, ASCII letters in lower case, so that a slip in a Chinese text
// counts one edit as in a Latin one.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (const char byte : text) {
    const bool continues = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    if (!continues || out.empty()) out.emplace_back();
    out.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(byte)));
  }
  return out;
}

// Edits (insert, delete, replace, swap of two neighbours) that turn one text into the other,
// three rows at a time.
std::size_t editDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::size_t> twoBack(b.size() + 1);
  std::vector<std::size_t> back(b.size() + 1);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) back[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({back[j] + 1, row[j - 1] + 1, back[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], twoBack[j - 2] + 1);
      }
    }
    std::swap(twoBack, back);
    std::swap(back, row);
  }
  return back[b.size()];
}

bool contains(const std::vector<std::string>& text, const std::vector<std::string>& part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
}

// How far a name is from what was typed, when within the bound; a part of the name counts
// as near.
std::optional<std::size_t> distance(const std::vector<std::string>& typed, const std::string& name,
                                    std::size_t bound) {
  const auto other = characters(name);
  const auto& [shorter, longer] = typed.size() < other.size() ? std::tie(typed, other) : std::tie(other, typed);
  if (shorter.size() >= kShortestPart && contains(longer, shorter)) return 1;
  // No fewer edits than the lengths differ: a long text is not compared at all.
  if (longer.size() - shorter.size() > bound) return std::nullopt;
  const std::size_t edits = editDistance(typed, other);
  return edits <= bound ? std::optional(edits) : std::nullopt;
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& word : words) out += (out.empty() ? "" : ", ") + word;
  return out;
}

// How a person names the view as a container: a table's row, else KIND[N].
std::optional<std::string> containerName(const View& view, const KindNumbers& numbers) {
  if (const auto* cell = dynamic_cast<const platform::TableViewCell*>(&view)) {
    const auto table = std::dynamic_pointer_cast<const platform::TableView>(view.superview());
    const auto indexPath = table ? table->indexPathForCell(*cell) : std::nullopt;
    if (indexPath && !table->identifier.empty()) {
      return table->identifier + "[" + std::to_string(rowFromTop(*table, *indexPath)) + "]";
    }
  }
  const auto number = numbers.of(view);
  if (!number) return std::nullopt;
  return ViewText::kind(view) + "[" + std::to_string(*number) + "]";
}

// The target within the closest container around the view where it names the view alone. A
// plain view is passed over: "view[N]" tells a person nothing of where to look.
std::optional<std::string> withinContainer(const std::shared_ptr<View>& view, const KindNumbers& numbers,
                                           const std::string& target) {
  for (auto around = view->superview(); around; around = around->superview()) {
    auto inside = seenViews(around);
    std::erase(inside, around);
    // A wider container holds only more views that the target names.
    const auto found = TargetResolver::matching(inside, target);
    if (found.size() != 1 || found.front() != view) return std::nullopt;
    const auto name = containerName(*around, numbers);
    if (name && !name->starts_with("view[")) return *name + "." + target;
  }
  return std::nullopt;
}

}  // namespace

std::string TargetHints::nearest(const std::vector<std::string>& names, const std::string& typed) {
  const auto typedCharacters = characters(typed);
  const std::size_t bound = std::max<std::size_t>(1, typedCharacters.size() / 2);
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const auto& name : names) {
    if (name.empty()) continue;
    if (std::any_of(near.begin(), near.end(), [&](const auto& known) { return known.second == name; })) continue;
    if (const auto d = distance(typedCharacters, name, bound)) near.emplace_back(*d, name);
  }
  if (near.empty()) return "";
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Only the closest: a farther name beside them is noise.
  std::vector<std::string> closest;
  for (std::size_t i = 0; i < near.size() && i < kMostSuggestions && near[i].first == near[0].first; ++i)
    closest.push_back(near[i].second);
  return "; nearest: " + joined(closest);
}

std::string TargetHints::nearestNames(const std::vector<std::shared_ptr<View>>& scope, const std::string& target) {
  std::vector<std::string> names;
  for (const auto& view : scope) {
    names.push_back(view->identifier);
    names.push_back(ViewText::visibleText(*view).value_or(""));
  }
  return nearest(names, target);
}

std::string TargetHints::nearestKinds(const std::vector<std::shared_ptr<View>>& seen, const std::string& kind) {
  std::vector<std::string> names;
  for (const auto& view : seen) {
    names.push_back(ViewText::kind(*view));
    if (dynamic_cast<const platform::TableView*>(view.get())) names.push_back(view->identifier);
  }
  return nearest(names, kind);
}

std::string TargetHints::waysToPick(const std::vector<std::shared_ptr<View>>& found,
                                    const std::vector<std::shared_ptr<View>>& seen, const std::string& target) {
  const KindNumbers numbers(seen);
  std::vector<std::string> ways;
  for (const auto& view : found) {
    const auto sameName = std::count_if(seen.begin(), seen.end(), [&](const auto& other) {
      return other->identifier == view->identifier;
    });
    if (!view->identifier.empty() && sameName == 1) {
      ways.push_back(view->identifier);
    } else if (const auto within = withinContainer(view, numbers, target)) {
      ways.push_back(*within);
    } else if (const auto number = numbers.of(*view)) {
      ways.push_back(ViewText::kind(*view) + "[" + std::to_string(*number) + "]");
    }
  }
  return ways.empty() ? "" : "; pick one with " + joined(ways);
}

}  // namespace movira
