#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace movira {

// What a person can type instead, when a target matches no view or several.
class TargetHints {
 public:
  // "; nearest: a, b" with the closest identifiers in scope (a typing slip, or part of the
  // name), or empty when none is close.
  static std::string nearestIdentifiers(const std::vector<std::shared_ptr<platform::View>>& scope,
                                        const std::string& target);
  // The same for the KIND of KIND[N]: the closest kinds and table identifiers.
  static std::string nearestKinds(const std::vector<std::shared_ptr<platform::View>>& seen, const std::string& kind);

  // "; pick one with okButton, button[3]": for each view found, its identifier when that
  // names it alone, else KIND[N] among all the seen views.
  static std::string waysToPick(const std::vector<std::shared_ptr<platform::View>>& found,
                                const std::vector<std::shared_ptr<platform::View>>& seen);

 private:
  static std::string nearest(const std::vector<std::string>& names, const std::string& target);
};

}  // namespace movira
