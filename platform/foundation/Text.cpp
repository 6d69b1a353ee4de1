#include "platform/foundation/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace platform {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of the text, 0 when there is none.
size_t sequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (text.size() < length) return 0;
  // The second byte rules out overlong forms, surrogates and code points above U+10FFFF.
  const auto second = static_cast<unsigned char>(text[1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if (!isContinuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  return length;
}

// The code point of a well-formed UTF-8 sequence.
char32_t codePoint(std::string_view sequence) {
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t code = static_cast<unsigned char>(sequence[0]) & kLeadBits[sequence.size()];
  for (size_t i = 1; i < sequence.size(); ++i) code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  return code;
}

// Characters past ASCII that a terminal acts on or that change how a line reads without
// showing themselves: the C1 controls, the bidirectional marks, embeddings, overrides and
// isolates, the zero-width characters and the line and paragraph separators.
bool isShownAsCode(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x061C || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0x2028 && code <= 0x202E) || code == 0x2060 || (code >= 0x2066 && code <= 0x2069) ||
         code == 0xFEFF;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space and reads an optional sign; returns whether the number is negative.
bool skipToDigits(std::string_view& text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return negative;
}

// Whether a decimal number that the type cannot hold lies beyond its largest value rather
// than below its smallest: the place of its first significant digit, moved by its exponent,
// is far from zero either way, so its sign decides.
bool isBeyondLargest(std::string_view number) {
  const size_t exponentAt = number.find_first_of("eE");
  const std::string_view mantissa = number.substr(0, exponentAt);
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return false;
  // The power of ten of the first significant digit, before the exponent.
  const auto place = first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
  const long long exponent =
      exponentAt == std::string_view::npos ? 0 : integerValue(std::string(number.substr(exponentAt + 1)));
  return exponent > -place;
}

// The one reading of a decimal number in text: its leading number after white space and an
// optional sign; 0 when it starts with none. A number beyond the type's range reads as an
// infinity of its sign, so that a limit still refuses it; one below the smallest reads as 0.
template <typename Number>
Number numberValue(std::string_view text) {
  const bool negative = skipToDigits(text);
  // Only plain decimal notation counts: no "inf", "nan" or hexadecimal.
  if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) return 0;
  Number value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    value = isBeyondLargest(std::string_view(text.data(), static_cast<size_t>(end - text.data())))
                ? std::numeric_limits<Number>::infinity()
                : Number(0);
  } else if (error != std::errc()) {
    return 0;
  }
  return negative ? -value : value;
}

// A JSON number in the type, beyond its range as an infinity of its sign.
template <typename Number>
Number narrowed(double value) {
  if (std::fabs(value) > std::numeric_limits<Number>::max()) {
    return value > 0 ? std::numeric_limits<Number>::infinity() : -std::numeric_limits<Number>::infinity();
  }
  return static_cast<Number>(value);
}

template <typename Number>
Number numberValue(const Json& value) {
  if (value.is_string()) return numberValue<Number>(std::string_view(value.get_ref<const std::string&>()));
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number()) return narrowed<Number>(value.get<double>());
  return 0;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t length = sequenceLength(bytes);
    if (length == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

size_t utf16Length(std::string_view utf8) {
  size_t units = 0;
  while (!utf8.empty()) {
    const size_t length = sequenceLength(utf8);
    // A four-byte sequence lies outside the basic plane and takes a surrogate pair; a stray
    // byte counts as the one replacement character it would be shown as.
    units += length == 4 ? 2 : 1;
    utf8.remove_prefix(length == 0 ? 1 : length);
  }
  return units;
}

std::string_view utf16Prefix(std::string_view utf8, size_t units) {
  size_t taken = 0;
  size_t bytes = 0;
  while (bytes < utf8.size()) {
    const size_t length = sequenceLength(utf8.substr(bytes));
    const size_t width = length == 4 ? 2 : 1;
    if (taken + width > units) break;
    taken += width;
    bytes += length == 0 ? 1 : length;
  }
  return utf8.substr(0, bytes);
}

std::string terminalLine(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    // A run of plain printable ASCII goes over as it is.
    size_t plain = 0;
    while (plain < text.size() && text[plain] >= 0x20 && text[plain] < 0x7f) ++plain;
    out.append(text.substr(0, plain));
    text.remove_prefix(plain);
    if (text.empty()) break;
    const size_t length = sequenceLength(text);
    const auto lead = static_cast<unsigned char>(text[0]);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
      continue;
    }
    const char32_t code = codePoint(text.substr(0, length));
    if (lead == '\n') {
      out += "\\n";
    } else if (lead == '\r') {
      out += "\\r";
    } else if (lead == '\t') {
      out += "\\t";
    } else if (lead < 0x20 || lead == 0x7f) {
      out += {'\\', 'x', kHex[lead >> 4], kHex[lead & 0xf]};
    } else if (isShownAsCode(code)) {
      out += {'\\', 'u', kHex[code >> 12], kHex[(code >> 8) & 0xf], kHex[(code >> 4) & 0xf], kHex[code & 0xf]};
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string terminalLines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (;;) {
    const size_t end = text.find('\n');
    out += terminalLine(text.substr(0, end));
    if (end == std::string_view::npos) return out;
    out += '\n';
    text.remove_prefix(end + 1);
  }
}

long long integerValue(const std::optional<std::string>& text) {
  if (!text) return 0;
  std::string_view rest = *text;
  const bool negative = skipToDigits(rest);
  // Accumulated as a negative number so that the lowest value fits; saturates on overflow.
  constexpr long long lowest = std::numeric_limits<long long>::min();
  long long value = 0;
  for (; !rest.empty() && isDigit(rest.front()); rest.remove_prefix(1)) {
    const int digit = rest.front() - '0';
    value = value < (lowest + digit) / 10 ? lowest : value * 10 - digit;
  }
  if (negative) return value;
  return value == lowest ? std::numeric_limits<long long>::max() : -value;
}

namespace {

long long integerOfJson(const Json& value) {
  if (value.is_string()) return integerValue(value.get<std::string>());
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number_unsigned()) {
    const auto n = value.get<unsigned long long>();
    constexpr auto highest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    return n > highest ? std::numeric_limits<long long>::max() : static_cast<long long>(n);
  }
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_float()) {
    const double n = std::trunc(value.get<double>());
    if (n >= 0x1p63) return std::numeric_limits<long long>::max();
    if (n < -0x1p63) return std::numeric_limits<long long>::min();
    return static_cast<long long>(n);
  }
  return 0;
}

}  // namespace

template <typename T>
  requires std::same_as<T, Json>
long long integerValue(const T& value) {
  return integerOfJson(value);
}
template long long integerValue<Json>(const Json& value);

float floatValue(const Json& value) { return numberValue<float>(value); }

double doubleValue(const Json& value) { return numberValue<double>(value); }

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parseInteger(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
  if (value.is_number_unsigned()) return std::to_string(value.get<unsigned long long>());
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  if (value.is_number_float()) {
    // A whole number reads as its digits ("12", not "12.0"), as the server meant it.
    const double n = value.get<double>();
    if (n == std::trunc(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    return value.dump();
  }
  return std::nullopt;
}

std::string formatFixed(double value, int decimals) {
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace platform
