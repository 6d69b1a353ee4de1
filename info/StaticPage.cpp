/*
 * Lays out a static page's paragraphs as stacked labels on a white root view, and passes each
 * appearance on to the chrome of the page's kind.
 */
#include "info/StaticPage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMetrics.h"

namespace movira {

namespace {

using platform::Rect;

// Below the status bar and the navigation bar.
constexpr double kTop = 64;
constexpr double kMargin = 20;
constexpr double kFontSize = 15;
constexpr double kHeadingSize = 17;
constexpr double kLineSpacing = 5;
constexpr double kGap = 10;

}  // namespace

StaticPage::StaticPage(ScreenKind kind, std::vector<Paragraph> paragraphs)
    : kind_(kind), paragraphs_(std::move(paragraphs)) {}

// One label per paragraph, as tall as its wrapped lines.
void StaticPage::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  // Each label gets the screen width less both 20-point margins, for example 280 points on a
  // 320-point screen.
  const double width = screen.width - 2 * kMargin;
  double top = kTop + kGap;
  for (const Paragraph& paragraph : paragraphs_) {
    const double size = paragraph.heading ? kHeadingSize : kFontSize;
    // The line count is the text's single-line width divided by the label width, rounded up, and
    // at least one. For example, 600 points of 15-point text in 280 gives ceil(2.14) = 3 lines, so
    // the label is 3 × (15 + 5) = 60 points tall.
    const double lines = std::max(1.0, std::ceil(platform::TextMetrics::width(paragraph.text, size) / width));
    auto label = std::make_shared<platform::Label>(Rect{kMargin, top, width, lines * (size + kLineSpacing)});
    label->text = paragraph.text;
    label->numberOfLines = 0;
    label->font = paragraph.heading ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
    root->addSubview(label);
    top += label->frame.height + kGap;
  }
  setView(root);
}

void StaticPage::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(kind_).screenWillAppear(*this);
}

}  // namespace movira
