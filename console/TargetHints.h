#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace movira {

// What a person can type instead, when a command or a target matches nothing or a target
// matches several views.
class TargetHints {
 public:
  // "; nearest: a, b" with the closest of the names to what was typed (a typing slip, or part
  // of the name), or empty when none is close.
  static std::string nearest(const std::vector<std::string>& names, const std::string& typed);

  // The same among the identifiers and the texts of the views in scope.
  static std::string nearestNames(const std::vector<std::shared_ptr<platform::View>>& scope,
                                  const std::string& target);
  // The same for the KIND of KIND[N]: the closest kinds and table identifiers.
  static std::string nearestKinds(const std::vector<std::shared_ptr<platform::View>>& seen, const std::string& kind);

  // "; pick one with okButton, question[1].一般, button[3]": for each view found, its
  // identifier when that names it alone; else the target within the closest numbered view
  // around it (a table's row, or KIND[N]) where it names that view alone; else KIND[N].
  static std::string waysToPick(const std::vector<std::shared_ptr<platform::View>>& found,
                                const std::vector<std::shared_ptr<platform::View>>& seen, const std::string& target);
};

}  // namespace movira
