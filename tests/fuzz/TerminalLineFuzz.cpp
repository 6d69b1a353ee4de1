// Outside text on its way to a terminal, whatever its bytes: what goes out is UTF-8 with no
// C0 control or DEL (but the line breaks kept between lines), and is tamed already, so
// taming it again changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/Text.h"

namespace {

bool holdsControl(const std::string& text, bool lineBreaksKept) {
  return std::any_of(text.begin(), text.end(), [&](char c) {
    return (static_cast<unsigned char>(c) < 0x20 && !(lineBreaksKept && c == '\n')) || c == 0x7f;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string line = platform::terminalLine(text);
  if (!platform::isValidUtf8(line) || holdsControl(line, false) || platform::terminalLine(line) != line) std::abort();
  const std::string lines = platform::terminalLines(text);
  if (!platform::isValidUtf8(lines) || holdsControl(lines, true) || platform::terminalLines(lines) != lines) {
    std::abort();
  }
  return 0;
}
