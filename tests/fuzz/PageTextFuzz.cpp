// A web page as the terminal shows it: read as text, whatever its nesting or breakage, also
// when the reading runs out of memory part way and leaves the parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/PageText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  // Read here, where the fuzzer sees what the parser does: the app reads in a process of its own.
  platform::PageText::readHtml(page, platform::PageText::kLimits.memory);
  // One block of the arena: pages that make the parser copy elements run out of it.
  platform::PageText::readHtml(page, std::size_t{1} << 20);
  platform::PageText::of(page, "text/plain");
  return 0;
}
