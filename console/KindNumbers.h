#pragma once

#include <unordered_map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/View.h"

namespace movira {

// The N of KIND[N] for each seen view: its place among the seen views of its kind, counted
// from 0 in drawing order, so that what the drawing shows is what a person types.
class KindNumbers {
 public:
  explicit KindNumbers(const std::vector<std::shared_ptr<platform::View>>& seen);

  // Nothing for a view that is not among the seen ones.
  std::optional<int> of(const platform::View& view) const;

 private:
  std::unordered_map<const platform::View*, int> numbers_;
};

}  // namespace movira
