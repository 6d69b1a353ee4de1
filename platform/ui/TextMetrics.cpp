/*
 * Estimates text widths without a real font: a character of one UTF-8 byte counts 0.55 of the font
 * size and any other character a full font size. These widths drive the shrink-to-fit font size
 * and the ellipsis truncation.
 */
#include "platform/ui/TextMetrics.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kAsciiWidth = 0.55;
constexpr double kOtherWidth = 1.0;
const std::string kEllipsis = "…";

double characterWidth(const std::string& character, double fontSize) {
  // At size 17, "a" counts 9.35 and a two-byte "é" counts 17.
  return (character.size() == 1 ? kAsciiWidth : kOtherWidth) * fontSize;
}

}  // namespace

std::vector<std::string> TextMetrics::characters(const std::string& text) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    result.push_back(text.substr(i, n));
    i += n;
  }
  return result;
}

double TextMetrics::width(const std::string& text, double fontSize) {
  double total = 0;
  for (const auto& c : characters(text)) total += characterWidth(c, fontSize);
  return total;
}

double TextMetrics::fittingFontSize(const std::string& text, double fontSize, double availableWidth,
                                    double minimumSize) {
  const double needed = width(text, fontSize);
  if (needed <= availableWidth) return fontSize;
  // Scales in proportion to the overflow, but never below minimumSize, so text can still overflow
  // at the minimum.
  return std::max(minimumSize, fontSize * availableWidth / needed);
}

std::string TextMetrics::truncated(const std::string& text, double fontSize, double availableWidth) {
  if (width(text, fontSize) <= availableWidth) return text;
  std::string kept;
  // The ellipsis is reserved first: "abcd" at size 10 in width 20 needs 22, keeps "a" (15.5 with
  // the ellipsis) and stops at "b" (21), giving "a…".
  double used = width(kEllipsis, fontSize);
  for (const auto& c : characters(text)) {
    used += characterWidth(c, fontSize);
    if (used > availableWidth) break;
    kept += c;
  }
  return kept + kEllipsis;
}

}  // namespace platform
