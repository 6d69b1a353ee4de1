#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ZBarReaderViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"

namespace movira::readertest {

// One line per view of the reader's view tree below its root, depth first: nesting, kind,
// identifier, frame, background, alpha and hidden, with a label's text or a button's title.
inline std::vector<std::string> readerTree(platform::ZBarReaderViewController& reader) {
  std::vector<std::string> lines;
  const auto describe = [&](const auto& self, const platform::View& view, const std::string& indent) -> void {
    char frame[96];
    std::snprintf(frame, sizeof frame, "(%g,%g,%g,%g) alpha %g", view.frame.x, view.frame.y, view.frame.width,
                  view.frame.height, view.alpha);
    std::string line = indent + view.kind() + " " + view.identifier + " " + frame;
    if (view.backgroundColor == platform::Color::red()) line += " red";
    if (view.backgroundColor == platform::Color::black()) line += " black";
    if (view.hidden) line += " hidden";
    if (const auto* label = dynamic_cast<const platform::Label*>(&view)) {
      line += " \"" + label->text.value_or("") + "\" lines " + std::to_string(label->numberOfLines) +
              (label->textColor == platform::Color::white() ? " white" : "");
    }
    if (const auto* button = dynamic_cast<const platform::Button*>(&view)) {
      const auto font = button->titleLabel()->font;
      line += " \"" + button->titleForState(platform::ControlStateNormal).value_or("") + "\" " +
              (font.bold ? "bold " : "") + std::to_string(static_cast<int>(font.size));
    }
    lines.push_back(line);
    for (const auto& child : view.subviews()) self(self, *child, indent + "  ");
  };
  for (const auto& child : reader.view()->subviews()) describe(describe, *child, "");
  return lines;
}

// The reader with the overlay: its preview, its emptied controls, then the overlay in order.
inline const std::vector<std::string> kReaderWithOverlay = {
    "readerView readerView (0,0,320,568) alpha 1",
    "view  (0,514,320,54) alpha 1",
    "view scanLine (40,220,240,1) alpha 1 red",
    "view topBand (0,0,320,80) alpha 0.3 black",
    "  label hint (15,20,290,50) alpha 1 \"将二维码图像置于矩形方框内，离手机摄像头10CM左右，系统会自动识别。\" lines 2 white",
    "view leftBand (0,80,20,280) alpha 0.3 black",
    "view rightBand (300,80,20,280) alpha 0.3 black",
    "view bottomBand (0,360,320,120) alpha 0.3 black",
    "button cancelButton (20,390,280,40) alpha 0.4 \"取消\" bold 20",
};

}  // namespace movira::readertest
