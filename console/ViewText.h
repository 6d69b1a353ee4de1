#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace movira {

// What a person reads on a view, in the words of the terminal front end.
class ViewText {
 public:
  // The text that names the view on screen: a button's title or a label's text.
  static std::optional<std::string> visibleText(const platform::View& view);

  // The platform's name for the view's kind; a plain view of the app's own class goes by
  // that class ("XYZAlertview", "WaitView").
  static std::string kind(const platform::View& view);

  // The view's state after its kind and identifier: texts in quotes, then flags such as
  // "selected", "disabled" or "touches off". Empty when there is nothing to tell.
  static std::string state(const platform::View& view);

  // "kind identifier state", or "kind state" for a view without identifier; with a number,
  // the kind is written as a person types it: "pinAnnotationView[2]".
  static std::string line(const platform::View& view, std::optional<int> number = std::nullopt);

  // Whether the view shows something of its own: a plain view of the platform's class
  // without identifier or an empty label does not, and is left out of the drawing (its subviews are not).
  static bool showsSomething(const platform::View& view);

  // The text in quotes on one line, with quotes and backslashes escaped and tamed for the
  // terminal.
  static std::string quoted(const std::string& text);

  // The lines of a label's or a text view's text when it has more than one: such a text is
  // left out of state() and line(), and drawn one line each under the view.
  static std::vector<std::string> textLines(const platform::View& view);
  // The text cut at its line breaks, at least one line; a last line break ends the last line.
  static std::vector<std::string> linesOf(const std::string& text);
};

}  // namespace movira
