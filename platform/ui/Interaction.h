#pragma once

#include <memory>
#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

class BarButtonItem;
class ScrollView;
class TableView;
class TextField;
class View;

// What a person does on the screen, in one place for the tests and the terminal front end.
// A touch lands on the deepest view of the chain from the given view up to the root that
// takes touches (a view that takes none, like a label, passes it to its superview), or on a
// later sibling that covers it. Nothing reaches the app while an alert is shown or the
// progress overlay holds touches off. Each action answers whether it reached anything.
class Interaction {
 public:
  // A control takes a tap first (a button sends touch-down and touch-up-inside, a text
  // field or text view takes the keyboard), then tap recognisers, then a table cell
  // selects its row; each looks further up until something takes it.
  static bool tap(View& view);
  // The finger rests for holdSeconds on the main run loop's clock: long-press recognisers
  // begin after their minimum duration, move once and end at release; a hold shorter than
  // every minimum is a tap. The press runs on timers, so tests move the clock.
  static bool longPress(View& view, double holdSeconds = 1.0);
  // Fires the recognisers for the direction on the nearest view of the chain that has one.
  static bool swipe(View& view, SwipeDirection direction);

  // Typing goes to the first responder the input becomes on a tap; each key is offered to
  // should-change on its own at the end of the text.
  static bool typeText(View& input, const std::string& text);
  // One replacement of the selection (the end of the text) with the whole text.
  static bool paste(View& input, const std::string& text);
  // The delete key: the last character, offered to should-change as an empty replacement.
  static bool deleteBackward(View& input);
  // The clear button, when it shows.
  static bool clearText(TextField& field);
  // The return key: asks should-return and, when answered yes, sends did-end-on-exit.
  static bool pressReturn(TextField& field);

  static bool selectRow(TableView& table, const IndexPath& indexPath);
  static bool scroll(ScrollView& scrollView, Point contentOffset);
  // A bar button item; a custom view item is tapped as a view.
  static bool tapItem(BarButtonItem& item);

  static bool touchesBlocked();

 private:
  // From the view where a tap landed up to the root, the first that takes it.
  static bool deliverTap(const std::shared_ptr<View>& target);
  static bool takeTapItself(View& view);
};

}  // namespace platform
