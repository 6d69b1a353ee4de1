#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A form value percent-encoded as UTF-8: A-Z a-z 0-9 "-" "." "_" "~" stay, every other byte
// becomes %XX, so "&", "=", "+", "%" and non-ASCII text reach the server as typed.
std::string percentEncode(std::string_view text);

// Replaces %XX escapes by the bytes they encode ("+" stays "+"); nothing when an escape is
// malformed or the result is not valid UTF-8.
std::optional<std::string> percentDecode(std::string_view text);

// A URL made from text the way the phone's platform makes one: text holding a character that
// a URL cannot hold unescaped (a space, non-ASCII, a stray "%") makes no URL.
class Url {
 public:
  static std::optional<Url> fromString(std::string_view text);

  const std::string& string() const { return string_; }
  // Empty for a relative URL.
  const std::string& scheme() const { return scheme_; }
  // Without user and port; empty when the URL has no "//" authority.
  const std::string& host() const { return host_; }
  const std::string& path() const { return path_; }
  // The text after "?" up to any "#": absent without "?", empty for a bare "?".
  const std::optional<std::string>& query() const { return query_; }

 private:
  Url() = default;

  std::string string_;
  std::string scheme_;
  std::string host_;
  std::string path_;
  std::optional<std::string> query_;
};

}  // namespace platform
