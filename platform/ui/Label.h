#pragma once

#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {

// A read-only text. Labels take no touches unless switched on.
class Label : public View {
 public:
  explicit Label(const Rect& frame = {});

  std::string kind() const override { return "label"; }

  std::optional<std::string> text;
  Font font = Font::systemFont(17);
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::Left;
  // 0 for as many lines as the text needs.
  int numberOfLines = 1;
  bool adjustsFontSizeToFitWidth = false;
  double minimumFontSize = 0;

  // The font as drawn: shrunk to fit the width when the label adjusts its size.
  Font displayedFont() const;
  // The text as drawn: cut with "…" where it does not fit in its lines.
  std::string displayedText() const;
};

}  // namespace platform
