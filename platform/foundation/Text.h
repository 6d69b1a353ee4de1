#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Json.h"

namespace platform {

// Whether the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// The text as it may go to a terminal, on one line: each control character (C0, DEL and the
// C1 controls U+0080-U+009F) is written out visibly ("\x1b", "\r", "\u009b"), and so is each
// character that reorders or hides text (the bidirectional marks, embeddings, overrides and
// isolates, the zero-width characters and U+FEFF, the line and paragraph separators:
// "\u202e"); each byte that is not well-formed UTF-8 becomes U+FFFD. So outside text can
// neither move the cursor, retitle or clear the terminal, nor make a line read backwards or
// hide part of it. Taming a tamed text changes nothing.
std::string terminalLine(std::string_view text);
// The same for a block of lines: its line breaks stay, each line is tamed as above.
std::string terminalLines(std::string_view text);

// Length of UTF-8 text in UTF-16 code units, as the phone's text fields count it.
size_t utf16Length(std::string_view utf8);
// The longest beginning of the text that takes at most the given UTF-16 units, without
// splitting a character.
std::string_view utf16Prefix(std::string_view utf8, size_t units);

// The leading decimal integer of a text after leading white space, with an optional sign;
// 0 when there are no digits or the text is absent ("1.5" is 1, "a" is 0).
long long integerValue(const std::optional<std::string>& text);
// A JSON member that may be a number or a text; anything else is 0. Only a JSON value picks
// this one, so that a plain text never finds the two ambiguous.
template <typename T>
  requires std::same_as<T, Json>
long long integerValue(const T& value);

// A JSON member read as a number in single precision: a number, or a text that starts
// with one in plain decimal notation; anything else is 0. A number too large for the type
// is an infinity of its sign, never 0, so that a limit refuses it; one too small is 0.
float floatValue(const Json& value);
// The same in double precision.
double doubleValue(const Json& value);

// The text form of a JSON text or number (12 is "12", 12.5 is "12.5"); nothing for null,
// objects and arrays.
std::optional<std::string> textOf(const Json& value);

// The whole text as a finite decimal number, or as an integer; nothing for any other text
// (blanks, a trailing letter, an empty text). For settings and typed commands.
std::optional<double> parseNumber(std::string_view text);
std::optional<int> parseInteger(std::string_view text);

// "%f"-style rendering with the given number of decimals.
std::string formatFixed(double value, int decimals = 6);

}  // namespace platform
