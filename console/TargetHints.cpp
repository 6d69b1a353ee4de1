#include "console/TargetHints.h"

#include <algorithm>
#include <cctype>

#include "console/KindNumbers.h"
#include "console/ViewText.h"
#include "platform/ui/TableView.h"

namespace movira {

namespace {

using platform::View;

constexpr std::size_t kMostSuggestions = 3;
// Shorter text is found inside too many identifiers to mean one of them.
constexpr std::size_t kShortestPart = 3;

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Edits (insert, delete, replace) that turn one text into the other.
std::size_t editDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// How far an identifier is from what was typed; a part of the name counts as near.
std::size_t distance(const std::string& typed, const std::string& identifier) {
  const std::string a = lower(typed);
  const std::string b = lower(identifier);
  if (a.size() >= kShortestPart && (b.find(a) != std::string::npos || a.find(b) != std::string::npos)) return 1;
  return editDistance(a, b);
}

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& word : words) out += (out.empty() ? "" : ", ") + word;
  return out;
}

}  // namespace

std::string TargetHints::nearest(const std::vector<std::string>& names, const std::string& target) {
  const std::size_t bound = std::max<std::size_t>(2, target.size() / 2);
  std::vector<std::pair<std::size_t, std::string>> near;
  for (const auto& name : names) {
    if (name.empty()) continue;
    if (std::any_of(near.begin(), near.end(), [&](const auto& known) { return known.second == name; })) continue;
    if (const std::size_t d = distance(target, name); d <= bound) near.emplace_back(d, name);
  }
  if (near.empty()) return "";
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> closest;
  for (std::size_t i = 0; i < near.size() && i < kMostSuggestions; ++i) closest.push_back(near[i].second);
  return "; nearest: " + joined(closest);
}

std::string TargetHints::nearestIdentifiers(const std::vector<std::shared_ptr<View>>& scope,
                                            const std::string& target) {
  std::vector<std::string> identifiers;
  for (const auto& view : scope) identifiers.push_back(view->identifier);
  return nearest(identifiers, target);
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
                                    const std::vector<std::shared_ptr<View>>& seen) {
  const KindNumbers numbers(seen);
  std::vector<std::string> ways;
  for (const auto& view : found) {
    const auto sameName = std::count_if(seen.begin(), seen.end(), [&](const auto& other) {
      return other->identifier == view->identifier;
    });
    if (!view->identifier.empty() && sameName == 1) {
      ways.push_back(view->identifier);
    } else if (const auto number = numbers.of(*view)) {
      ways.push_back(ViewText::kind(*view) + "[" + std::to_string(*number) + "]");
    }
  }
  return ways.empty() ? "" : "; pick one with " + joined(ways);
}

}  // namespace movira
