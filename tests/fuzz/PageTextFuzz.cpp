// A web page as the terminal shows it: read as text, whatever its nesting or breakage.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/PageText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  platform::PageText::of(page, "text/html");
  platform::PageText::of(page, "text/plain");
  return 0;
}
