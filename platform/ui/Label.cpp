/*
 * Derives what a label draws: the font shrinks only for single-line labels that adjust to their
 * width, and the text is cut to fit its lines at that font.
 */
#include "platform/ui/Label.h"

#include <limits>

#include "platform/ui/TextMetrics.h"

namespace platform {

Label::Label(const Rect& frame) : View(frame) { userInteractionEnabled = false; }

Font Label::displayedFont() const {
  Font shown = font;
  if (adjustsFontSizeToFitWidth && numberOfLines == 1)
    shown.size = TextMetrics::fittingFontSize(text.value_or(""), font.size, frame.width, minimumFontSize);
  return shown;
}

std::string Label::displayedText() const {
  // With 0 lines the room is infinite, so nothing is cut; 2 lines of a 100-point-wide label give
  // 200 points.
  const double room = numberOfLines == 0 ? std::numeric_limits<double>::infinity() : frame.width * numberOfLines;
  return TextMetrics::truncated(text.value_or(""), displayedFont().size, room);
}

}  // namespace platform
