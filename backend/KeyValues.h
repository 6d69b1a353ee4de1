#pragma once

#include <any>
#include <string>

#include "backend/Types.h"

namespace movira {

// A value that a segue hands over by key: a text, present or absent. Anything else is a
// programming error that throws std::logic_error naming the screen and key.
Text textValue(const std::string& screen, const std::string& key, const std::any& value);

}  // namespace movira
