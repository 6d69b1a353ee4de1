/*
 * Looks up named members of a reply that may be absent or not an object. Every lookup goes through
 * one find that treats null as missing.
 */
#include "backend/ReplyMembers.h"

#include "platform/foundation/Text.h"

namespace movira {
namespace {

const Json* find(const Json& reply, const char* name) {
  if (!reply.is_object()) return nullptr;
  const auto it = reply.find(name);
  return it == reply.end() || it->is_null() ? nullptr : &*it;
}

const Json* find(const std::optional<Json>& reply, const char* name) {
  return reply ? find(*reply, name) : nullptr;
}

}  // namespace

std::optional<Json> replyMember(const std::optional<Json>& reply, const char* name) {
  const Json* value = find(reply, name);
  // The member found is copied out, so the result outlives the reply.
  return value ? std::optional<Json>(*value) : std::nullopt;
}

Text replyText(const Json& reply, const char* name) {
  const Json* value = find(reply, name);
  return value ? platform::textOf(*value) : std::nullopt;
}

Text replyText(const std::optional<Json>& reply, const char* name) {
  return reply ? replyText(*reply, name) : std::nullopt;
}

bool replyTextIs(const std::optional<Json>& reply, const char* name, std::string_view text) {
  const Json* value = find(reply, name);
  // Only string members are compared, so the number 5 never equals "5", even though replyText
  // gives its text form.
  return value && value->is_string() && value->get_ref<const std::string&>() == text;
}

}  // namespace movira
