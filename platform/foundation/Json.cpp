#include "platform/foundation/Json.h"

namespace platform {
namespace {

// The library's own tree builder, refusing to open a level past kJsonMaxDepth. Copying,
// comparing and writing a value recurse once per level, so a reply nested deeper would
// overflow the stack later. (The library's parse callback would serve too, but after each
// value it walks all the values before it, so long replies took quadratic time.)
class DepthBoundedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  explicit DepthBoundedBuilder(Json& root) : json_sax_dom_parser(root, /*allow_exceptions_=*/false) {}

  bool start_object(std::size_t length) { return opens() && json_sax_dom_parser::start_object(length); }
  bool start_array(std::size_t length) { return opens() && json_sax_dom_parser::start_array(length); }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }

 private:
  bool opens() { return ++depth_ <= kJsonMaxDepth; }

  int depth_ = 0;
};

}  // namespace

std::optional<Json> readJsonStrict(std::string_view bytes) {
  Json value;
  DepthBoundedBuilder builder(value);
  if (!Json::sax_parse(bytes, &builder) || !(value.is_object() || value.is_array())) return std::nullopt;
  return value;
}

}  // namespace platform
