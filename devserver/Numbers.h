#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace devserver {

// The whole text as a finite number; nothing for any other text.
inline std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The whole text as a decimal integer of the type; nothing for any other text.
template <typename Whole>
std::optional<Whole> parseWhole(std::string_view text) {
  Whole value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

inline std::optional<int> parseInteger(std::string_view text) { return parseWhole<int>(text); }

}  // namespace devserver
