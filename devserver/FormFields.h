#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// The pairs of an application/x-www-form-urlencoded body, decoded.
class FormFields {
 public:
  static FormFields parse(std::string_view body);

  // The value of the first pair with this key; nothing when the key is absent.
  std::optional<std::string> value(std::string_view key) const;
  // The same, with empty text for an absent key.
  std::string text(std::string_view key) const { return value(key).value_or(std::string()); }

  // The keys of the list that the body lacks, in list order.
  std::vector<std::string> missing(std::initializer_list<std::string_view> keys) const;

  const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace devserver
