#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Whether an HTML page keeps within the given nesting, told in one pass over its bytes
// before the page is parsed: the parser's work on each tag grows with the open elements, so
// a page nested too deep would cost time quadratic in its size.
//
// The pass keeps its own rough stack of open elements, closing them as the parser would at
// their end tags and at the tags that close an element implicitly (a new paragraph, list item
// or cell), and mostly keeping them open where it cannot be sure; formatting elements that
// close implicitly still count, since the parser opens them again, and a table counts for the
// body and row it implies. It is an estimate: markup crafted around the parser's own quirks
// can still nest deeper than told, and the reading of the parsed page stops at the bound too.
bool nestsWithin(std::string_view html, std::size_t deepest);

}  // namespace platform
