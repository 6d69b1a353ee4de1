#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ImageView.h"

namespace movira {

// Turns a rating text "0.0" to "5.0" in steps of 0.5 into five star images, left to right:
// as many full stars as the whole part, a half star for ".5", empty stars after them.
// "0.0" is drawn like "0.5".
class StarTable {
 public:
  static constexpr const char* kFullStar = "22";
  static constexpr const char* kHalfStar = "24";
  static constexpr const char* kEmptyStar = "20";

  using Images = std::array<std::string, 5>;
  using Views = std::array<std::shared_ptr<platform::ImageView>, 5>;

  // The row whose key is exactly the text; none for any other text ("4.4", "3", "3.00").
  static std::optional<Images> starsFor(std::string_view ratingText);
  // Sets the five views from the text's row; a text without a row leaves what they show.
  static void draw(std::string_view ratingText, const Views& stars);
};

}  // namespace movira
