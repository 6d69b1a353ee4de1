#pragma once

#include <any>
#include <string>

#include "backend/Types.h"

namespace movira {

// A text that a segue's source hands over by key, present or absent. A value that is no text
// is a programming error: std::logic_error names the key.
Text keyedText(const std::string& key, const std::any& value);

}  // namespace movira
