/*
 * Maps a rating text to star images by formatting each half step from 0.0 to 5.0 with one decimal
 * until one equals the text, then fills the five views from that match.
 */
#include "sending/StarTable.h"

#include "platform/foundation/Text.h"

namespace movira {

std::optional<StarTable::Images> StarTable::starsFor(std::string_view ratingText) {
  for (int halves = 0; halves <= 10; ++halves) {
    if (platform::formatFixed(halves / 2.0, 1) != ratingText) continue;
    // halves counts half stars, with 0 drawn as 1; star i is full once halves reaches 2(i+1) and
    // half at one less, so "3.5" (7) gives full, full, full, half, empty.
    const int drawn = halves == 0 ? 1 : halves;
    const auto star = [drawn](int index) -> std::string {
      const int upTo = 2 * (index + 1);
      return drawn >= upTo ? kFullStar : drawn == upTo - 1 ? kHalfStar : kEmptyStar;
    };
    return Images{star(0), star(1), star(2), star(3), star(4)};
  }
  return std::nullopt;
}

void StarTable::draw(std::string_view ratingText, const Views& stars) {
  const auto images = starsFor(ratingText);
  if (!images) return;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (stars[i]) stars[i]->image = (*images)[i];
  }
}

}  // namespace movira
