#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

class View;

// A span of text in UTF-16 code units, as the editing delegates count it.
struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
};

enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
                          EmailAddress, DecimalPad };

// What text fields and text views share: the text a person edits through the keyboard.
class TextInput {
 public:
  virtual ~TextInput() = default;

  std::string text;
  KeyboardType keyboardType = KeyboardType::Default;
  // Shown on top of the keyboard while this input holds it.
  std::shared_ptr<View> inputAccessoryView;

  // The text's length in UTF-16 code units.
  std::size_t textLength() const;
  // The last character (one or two units); empty for an empty text.
  TextRange lastCharacterRange() const;

  // Whether a person can edit it now.
  virtual bool acceptsEditing() const = 0;
  // Asks the delegate whether the range may be replaced.
  virtual bool shouldChangeText(TextRange range, const std::string& replacement) = 0;
  // Makes the replacement (clamped to the text) and reports the change.
  void replaceText(TextRange range, const std::string& replacement);
  // Adds to the end and reports the change, in time of the addition alone: a key typed at
  // the end, once the delegate has taken it.
  void appendText(const std::string& addition);

 protected:
  virtual void textDidChange() = 0;
};

}  // namespace platform
