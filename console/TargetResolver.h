#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace platform {
class TableView;
}

namespace movira {

// Finds the view a command means among the views a person sees: by identifier, else by the
// exact text of a button or label. "TABLE[N]" is row N of a table counted from the top over
// all sections (scrolled wholly onto the screen when need be); "KIND[N]" the N-th seen view of a kind in
// drawing order (a map's pins: "pinAnnotationView[0]"); ".ID" after either, a view inside it.
// A target that matches nothing or several views throws CommandError naming what it found
// and what to type instead.
class TargetResolver {
 public:
  // The trees to search, back to front.
  explicit TargetResolver(std::vector<std::shared_ptr<platform::View>> roots) : roots_(std::move(roots)) {}

  std::shared_ptr<platform::View> resolve(const std::string& target) const;
  std::shared_ptr<platform::TableView> table(const std::string& name) const;

  // The views in scope that the target names: those with it as identifier, else those
  // showing it as their text.
  static std::vector<std::shared_ptr<platform::View>> matching(
      const std::vector<std::shared_ptr<platform::View>>& scope, const std::string& target);

  // Row N from the top as the table counts it; throws CommandError when there is no such row.
  static platform::IndexPath indexPathOfRow(const platform::TableView& table, const std::string& tableName, int row);

 private:
  std::shared_ptr<platform::View> cellOfRow(const std::string& tableName, int row) const;
  std::shared_ptr<platform::View> nthOfKind(const std::string& kind, int n) const;
  bool hasTable(const std::string& name) const;
  std::vector<std::shared_ptr<platform::View>> seen() const;
  std::shared_ptr<platform::View> unique(const std::vector<std::shared_ptr<platform::View>>& scope,
                                         const std::string& target) const;

  std::vector<std::shared_ptr<platform::View>> roots_;
};

}  // namespace movira
