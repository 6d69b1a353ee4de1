/*
 * Numbers each seen view within its kind, keyed by the view's address.
 */
#include "console/KindNumbers.h"

#include <map>
#include <string>

#include "console/ViewText.h"

namespace movira {

KindNumbers::KindNumbers(const std::vector<std::shared_ptr<platform::View>>& seen) {
  std::map<std::string, int> counted;
  // The post-increment stores the count so far, so kinds A, B, A get the numbers 0, 0, 1.
  for (const auto& view : seen) numbers_[view.get()] = counted[ViewText::kind(*view)]++;
}

std::optional<int> KindNumbers::of(const platform::View& view) const {
  const auto found = numbers_.find(&view);
  if (found == numbers_.end()) return std::nullopt;
  return found->second;
}

}  // namespace movira
