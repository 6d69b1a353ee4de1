/*
 * Builds the form body by appending each key and its percent-encoded value in the order given.
 */
#include "backend/FormBody.h"

#include "platform/foundation/Url.h"

namespace movira {

std::string formBody(std::initializer_list<std::pair<std::string_view, Text>> fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    // The separator goes before every pair except the first, so {a,"x"},{b,absent} gives "a=x&b=".
    if (!body.empty()) body += '&';
    body += key;
    body += '=';
    if (value) body += platform::percentEncode(*value);
  }
  return body;
}

}  // namespace movira
