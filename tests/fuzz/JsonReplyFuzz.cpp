// The strict reader that every back-end reply goes through, and the reading of its members.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backend/ReplyMembers.h"
#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reply = platform::readJsonStrict(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const char* name : {"result", "point", "msg", "date", "expcount"}) {
    movira::replyText(reply, name);
    movira::replyTextIs(reply, name, "ok");
  }
  return 0;
}
