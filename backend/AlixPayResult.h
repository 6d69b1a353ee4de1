#pragma once

#include <cstdint>
#include <string>

#include "backend/Types.h"

namespace movira {

// The result that the payment app returns, in JSON or in the payment kit's form shape.
class AlixPayResult {
 public:
  // Never fails: a text that says nothing usable leaves the values below, or gives those of
  // the form shape.
  explicit AlixPayResult(const Text& string);

  int32_t statusCode = 0;
  Text statusMessage = std::string("未知错误。");
  // The signed part of the result, its sign type and its Base64 signature.
  Text resultString, signType, signString;

  std::string description() const;

 private:
  void parseJson(const Json& top);
  void parseFormStr(const Text& formStr);
  void cutJsonResult(const std::string& result);
  void cutFormResult(const std::string& result);
};

}  // namespace movira
