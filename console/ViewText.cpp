/*
 * Turns a platform view into the words the terminal front end draws for it. A private Words
 * builder joins non-empty pieces with single spaces. describeKind picks the first matching view
 * class by dynamic_cast and adds its texts and state, and describeFlags then adds the control and
 * touch flags, so state() reads the kind's details before the flags. line() joins the kind, an
 * optional number, the identifier and that state; a text with an inner line break is kept out of
 * it and comes back from textLines() instead.
 */
#include "console/ViewText.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "console/TableRows.h"
#include "platform/foundation/Text.h"
#include "platform/services/AnnotationView.h"
#include "platform/services/MapView.h"
#include "platform/services/WebView.h"
#include "platform/services/ZBarReaderView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace movira {

namespace {

using platform::View;

// Whether a line break stands anywhere but at the end.
bool isMultiLine(const std::string& text) {
  // A single trailing break does not count: "a\n" is one line, while "a\nb" is not, since the
  // break's next index must still lie inside the text.
  const auto lineBreak = text.find('\n');
  return lineBreak != std::string::npos && lineBreak + 1 < text.size();
}

// Collects words for one line; each Words is filled, then emptied once by take().
class Words {
 public:
  void add(const std::string& word) {
    // Skipping empty words keeps missing identifiers or states from leaving double spaces; a
    // quoted empty text is still added, as "".
    if (word.empty()) return;
    if (!text_.empty()) text_ += ' ';
    text_ += word;
  }
  void addIf(bool condition, const std::string& word) {
    if (condition) add(word);
  }
  void addQuoted(const std::optional<std::string>& text) {
    if (text) add(ViewText::quoted(*text));
  }
  // A text of several lines is drawn under the view instead.
  void addOneLine(const std::optional<std::string>& text) {
    if (text && !isMultiLine(*text)) add(ViewText::quoted(*text));
  }
  void addNamed(const std::string& name, const std::optional<std::string>& value) {
    if (value) add(name + " " + ViewText::quoted(*value));
  }
  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// Labels and pictures take no touches by default, so only the other kinds report it.
bool touchesOffIsNews(const View& view) {
  return !view.userInteractionEnabled && !dynamic_cast<const platform::Label*>(&view) &&
         !dynamic_cast<const platform::ImageView*>(&view);
}

void describeButton(const platform::Button& button, Words& words) {
  const auto title = button.currentTitle();
  words.addQuoted(title);
  if (!title) {
    words.addNamed("image", button.currentImage());
    if (!button.currentImage()) words.addNamed("image", button.currentBackgroundImage());
  }
}

void describeTextField(const platform::TextField& field, Words& words) {
  if (!field.text.empty()) {
    // A secure field shows one '*' per textLength(), so the drawing gives the length but never the
    // typed characters.
    words.add(ViewText::quoted(field.secureTextEntry ? std::string(field.textLength(), '*') : field.text));
  } else {
    // The placeholder is told only while the field is empty, as the field itself shows it.
    words.addNamed("placeholder", field.placeholder);
  }
  words.addIf(field.isEditing(), "editing");
}

void describeTextView(const platform::TextView& textView, Words& words) {
  words.addOneLine(textView.text);
  words.addIf(textView.isFirstResponder(), "editing");
  words.addIf(!textView.editable, "read-only");
}

std::string degrees(const platform::Coordinate& coordinate) {
  char text[64];
  // Six decimals keep the micro-degree: 31.2304, 121.4737 gives "31.230400,121.473700".
  std::snprintf(text, sizeof text, "%.6f,%.6f", coordinate.latitude, coordinate.longitude);
  return text;
}

void describeMap(const platform::MapView& map, Words& words) {
  const std::size_t pins = map.annotations().size();
  // The count is always shown, even at zero: 0 gives "0 pins", 1 gives "1 pin".
  words.add(std::to_string(pins) + (pins == 1 ? " pin" : " pins"));
  words.addIf(map.showsUserLocation(), "locating");
}

void describePin(const platform::AnnotationView& pin, Words& words) {
  // A pin without annotation is described by its image and selection only.
  if (pin.annotation) {
    words.addQuoted(pin.annotation->title);
    words.addQuoted(pin.annotation->subtitle);
    words.add("at " + degrees(pin.annotation->coordinate));
  }
  words.addNamed("image", pin.image);
  words.addIf(pin.isSelected(), "selected");
}

// The order of the casts decides a view that is of several listed classes: the first match wins. A
// view of none of them adds nothing here.
void describeKind(const View& view, Words& words) {
  if (const auto* label = dynamic_cast<const platform::Label*>(&view)) {
    words.addOneLine(label->text);
  } else if (const auto* button = dynamic_cast<const platform::Button*>(&view)) {
    describeButton(*button, words);
  } else if (const auto* field = dynamic_cast<const platform::TextField*>(&view)) {
    describeTextField(*field, words);
  } else if (const auto* textView = dynamic_cast<const platform::TextView*>(&view)) {
    describeTextView(*textView, words);
  } else if (const auto* image = dynamic_cast<const platform::ImageView*>(&view)) {
    words.addQuoted(image->image);
  } else if (const auto* spinner = dynamic_cast<const platform::ActivityIndicatorView*>(&view)) {
    words.add(spinner->isAnimating() ? "turning" : "still");
  } else if (const auto* table = dynamic_cast<const platform::TableView*>(&view)) {
    const int rows = rowCount(*table);
    words.add(std::to_string(rows) + (rows == 1 ? " row" : " rows"));
  } else if (const auto* map = dynamic_cast<const platform::MapView*>(&view)) {
    describeMap(*map, words);
  } else if (const auto* pin = dynamic_cast<const platform::AnnotationView*>(&view)) {
    describePin(*pin, words);
  } else if (const auto* reader = dynamic_cast<const platform::ZBarReaderView*>(&view)) {
    words.add(reader->isRunning() ? "camera on" : "camera off");
  } else if (const auto* web = dynamic_cast<const platform::WebView*>(&view)) {
    words.addNamed("page", web->pageUrl());
    words.addIf(web->isLoading(), "loading");
  }
}

void describeFlags(const View& view, Words& words) {
  // Selection and enablement are told for any view that is a platform::Control, on top of what its
  // kind added.
  if (const auto* control = dynamic_cast<const platform::Control*>(&view)) {
    words.addIf(control->selected, "selected");
    words.addIf(!control->enabled, "disabled");
  }
  words.addIf(touchesOffIsNews(view), "touches off");
}

// A plain view of the app's own class (a dialog, a busy panel) is known by that class.
std::string ownClassName(const View& view) {
  // An exact platform::View is left to the platform's kind; only subclasses go on.
  if (typeid(view) == typeid(View)) return "";
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
  // When demangling fails, the raw type name from typeid is used instead.
  std::string name = status == 0 && demangled ? demangled : typeid(view).name();
  std::free(demangled);
  // Only the last part after "::" is kept: "movira::WaitView" becomes "WaitView".
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace

std::string ViewText::kind(const View& view) {
  // A specific platform kind wins; only the generic "view" is swapped for the view's own class
  // name.
  if (view.kind() != "view") return view.kind();
  const std::string own = ownClassName(view);
  return own.empty() ? view.kind() : own;
}

std::string ViewText::quoted(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Quotes and backslashes get a backslash first, so a"b is drawn as "a\"b" before
    // platform::terminalLine treats the rest.
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return "\"" + platform::terminalLine(escaped) + "\"";
}

std::vector<std::string> ViewText::linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string_view rest = text;
  // The do-while gives at least one line: "" gives one empty line, "a\n" gives {"a"}, "a\n\nb"
  // gives {"a", "", "b"}.
  do {
    const auto end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  } while (!rest.empty());
  return lines;
}

std::vector<std::string> ViewText::textLines(const View& view) {
  std::optional<std::string> text;
  if (const auto* label = dynamic_cast<const platform::Label*>(&view)) text = label->text;
  // For a view that is both, the text view's text wins, being assigned last.
  if (const auto* textView = dynamic_cast<const platform::TextView*>(&view)) text = textView->text;
  if (!text || !isMultiLine(*text)) return {};
  return linesOf(*text);
}

std::optional<std::string> ViewText::visibleText(const View& view) {
  if (const auto* label = dynamic_cast<const platform::Label*>(&view)) return label->text;
  if (const auto* button = dynamic_cast<const platform::Button*>(&view)) return button->currentTitle();
  return std::nullopt;
}

std::string ViewText::state(const View& view) {
  Words words;
  describeKind(view, words);
  describeFlags(view, words);
  return words.take();
}

std::string ViewText::line(const View& view, std::optional<int> number) {
  Words words;
  // The number goes on the kind with no space before it: a label numbered 3 with text "Hi" and no
  // identifier reads label[3] "Hi".
  words.add(kind(view) + (number ? "[" + std::to_string(*number) + "]" : ""));
  words.add(view.identifier);
  words.add(state(view));
  return words.take();
}

bool ViewText::showsSomething(const View& view) {
  if (!view.identifier.empty()) return true;
  if (const auto* label = dynamic_cast<const platform::Label*>(&view)) return label->text && !label->text->empty();
  if (const auto* image = dynamic_cast<const platform::ImageView*>(&view)) return image->image.has_value();
  // A plain view of the app's own class counts, because kind() then returns that class name and
  // not "view".
  return kind(view) != "view";
}

}  // namespace movira
