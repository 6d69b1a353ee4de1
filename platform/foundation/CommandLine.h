#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A program's words: "--help" (or "-h"), "--version", and options of known names, each as
// "--name VALUE" or "--name=VALUE", kept in the order given.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::vector<std::pair<std::string, std::string>> options;

  // Throws std::invalid_argument for an unknown option or one without a value.
  static CommandLine read(const std::vector<std::string>& words, std::initializer_list<std::string_view> names);
};

}  // namespace platform
