#pragma once

#include <string>

namespace testsupport {

// How often the part stands in the text, without overlaps.
inline int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace testsupport
