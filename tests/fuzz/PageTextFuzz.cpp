// A web page as the terminal shows it: read as text, whatever its nesting or breakage, also
// when the reading passes its limits part way and leaves the parser.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/PageText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  platform::PageText::of(page, "text/html");
  // One block of the arena: pages that make the parser copy elements run out of it.
  platform::PageText::of(page, "text/html", {std::size_t{1} << 20, std::chrono::seconds(5)});
  platform::PageText::of(page, "text/plain");
  return 0;
}
