#pragma once

#include <string>
#include <vector>

namespace platform {

// The stand-in's model of text on screen: an ASCII character is 0.55 x the font size wide,
// any other character 1.0 x the font size.
class TextMetrics {
 public:
  // The text cut into characters (UTF-8 sequences), as a person types them one by one.
  static std::vector<std::string> characters(const std::string& text);
  static double width(const std::string& text, double fontSize);
  // The largest size up to fontSize (and not below minimumSize) at which the text fits.
  static double fittingFontSize(const std::string& text, double fontSize, double availableWidth, double minimumSize);
  // The text, or as much of its start as fits followed by "…".
  static std::string truncated(const std::string& text, double fontSize, double availableWidth);
};

}  // namespace platform
