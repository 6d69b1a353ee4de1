/*
 * Reads the words left to right into flags and name-value options. A flag may appear anywhere, and
 * a value comes either after '=' or as the next word.
 */
#include "platform/foundation/CommandLine.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

CommandLine CommandLine::read(const std::vector<std::string>& words, std::initializer_list<std::string_view> names) {
  CommandLine line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::string name = words[i];
    if (name == "--help" || name == "-h") {
      line.help = true;
      continue;
    }
    if (name == "--version") {
      line.version = true;
      continue;
    }
    std::string value;
    if (const auto equals = name.find('='); name.starts_with("--") && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.erase(equals);
    } else if (i + 1 < words.size()) {
      value = words[++i];
    }
    // The name is checked before the value. With "--port" known, "--port=80" gives "--port" and
    // "80", and a lone "--port" fails as needing a value. Any word not taken as a value must
    // itself be a known name.
    if (std::find(names.begin(), names.end(), name) == names.end()) throw std::invalid_argument("unknown option " + name);
    if (value.empty()) throw std::invalid_argument(name + " needs a value");
    line.options.emplace_back(std::move(name), std::move(value));
  }
  return line;
}

}  // namespace platform
