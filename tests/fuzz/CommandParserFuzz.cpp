// One line of a script or of the terminal, as a person may type it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/CommandParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    movira::CommandParser::parse(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const movira::CommandError&) {
    // A refusal with its reason is the answer to a bad line.
  }
  return 0;
}
