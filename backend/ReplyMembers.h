#pragma once

#include <optional>
#include <string_view>

#include "backend/Types.h"

namespace movira {

// Members of a back-end reply, which may be missing or no object at all. A null member counts
// as missing, so that nobody compares a null with a text.
std::optional<Json> replyMember(const std::optional<Json>& reply, const char* name);
// The member's text form (a number gives its digits); nothing when missing or not text-like.
Text replyText(const Json& reply, const char* name);
Text replyText(const std::optional<Json>& reply, const char* name);
// Whether the member is exactly the given text; a number never is.
bool replyTextIs(const std::optional<Json>& reply, const char* name, std::string_view text);

}  // namespace movira
