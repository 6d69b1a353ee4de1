/*
 * Wraps an RE2 pattern compiled once in the constructor and kept behind a unique pointer; matching
 * only reads it.
 */
#include "platform/foundation/RegularExpression.h"

#include <re2/re2.h>

#include <stdexcept>
#include <string>

#include "platform/foundation/Text.h"

namespace platform {

namespace {

std::unique_ptr<const re2::RE2> compile(std::string_view pattern) {
  RE2::Options options;
  // Errors reach the caller through the exception below instead of RE2's own logging.
  options.set_log_errors(false);
  auto compiled = std::make_unique<const re2::RE2>(pattern, options);
  if (!compiled->ok()) {
    throw std::invalid_argument("bad regular expression \"" + std::string(pattern) + "\": " + compiled->error());
  }
  return compiled;
}

}  // namespace

RegularExpression::RegularExpression(std::string_view pattern) : compiled_(compile(pattern)) {}

RegularExpression::~RegularExpression() = default;

bool RegularExpression::matchesWholeText(std::string_view text) const {
  // Bytes that are not valid UTF-8 are refused before RE2 sees them.
  return isValidUtf8(text) && RE2::FullMatch(text, *compiled_);
}

}  // namespace platform
