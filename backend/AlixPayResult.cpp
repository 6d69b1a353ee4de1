/*
 * Reads the text that the payment app returns into a status, a message, and the signed part, sign
 * type and signature needed to verify it. Text that parses as strict JSON goes through parseJson.
 * Anything else, including no text, goes through FormPairs. Each path then cuts its result string
 * at the sign markers, whose order differs between the two shapes. A field that its cut cannot
 * find stays absent.
 */
#include "backend/AlixPayResult.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

namespace movira {

namespace {

constexpr std::string_view kSignTypeMarker = "&sign_type=\"";
constexpr std::string_view kSignMarker = "sign=\"";
constexpr std::string_view kFullSignMarker = "&sign=\"";
constexpr char kQuote = '"';
constexpr auto npos = std::string_view::npos;

// Clamps rather than wraps, so 5000000000 becomes 2147483647.
int32_t toInt32(long long value) {
  return static_cast<int32_t>(
      std::clamp<long long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

size_t findIgnoringCase(std::string_view text, std::string_view what, size_t from) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  // A start past the end is clamped to text.size(), which leaves an empty range and gives npos.
  const auto it = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                              what.begin(), what.end(), [&](char a, char b) { return lower(a) == lower(b); });
  return it == text.end() ? npos : static_cast<size_t>(it - text.begin());
}

// Null for a non-object or a missing key.
const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Where the one character before the given offset starts (the text is valid UTF-8, and the
// markers are ASCII, so whole characters stand where the payment kit counts UTF-16 units).
size_t previousCharacter(std::string_view text, size_t offset) {
  // The caller keeps offset above zero. The loop steps back over UTF-8 continuation bytes
  // (10xxxxxx) to the lead byte, so for an offset just after the three-byte 中 it returns 中's first
  // byte.
  size_t at = offset - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// The text between the end of a marker and the next quote, when it is not empty.
Text quotedAfter(std::string_view text, size_t valueStart, size_t* quoteAt = nullptr) {
  const size_t quote = text.find(kQuote, valueStart);
  // A closing quote right at valueStart (an empty value) or no closing quote gives nothing and
  // leaves *quoteAt untouched.
  if (quote == npos || quote == valueStart) return std::nullopt;
  if (quoteAt) *quoteAt = quote;
  return std::string(text.substr(valueStart, quote - valueStart));
}

// The key={value} pairs of the form shape, joined by ";".
struct FormPairs {
  std::string status, memo, result;

  explicit FormPairs(std::string_view text) {
    std::string key, value;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const bool last = i + 1 == text.size();
      // A "}" at the end or before ";" closes the pair, and the ";" is skipped. For example,
      // resultStatus={9000};memo={};result={x} gives status "9000", memo "" and result "x".
      if (c == '}' && (last || text[i + 1] == ';')) {
        take(key, value);
        key.clear();
        value.clear();
        ++i;
      } else if (c == '=' && !last && text[i + 1] == '{') {
        key += value;
        value.clear();
        ++i;
      } else if (!(c == '=' && last)) {
        value += c;
      }
    }
  }

  void take(const std::string& key, const std::string& value) {
    // Unknown keys are ignored, and a repeated key appends its value to the earlier one.
    if (key == "resultStatus")
      status += value;
    else if (key == "memo")
      memo += value;
    else if (key == "result")
      result += value;
  }
};

}  // namespace

AlixPayResult::AlixPayResult(const Text& string) {
  // Only text that fails strict JSON, or no text at all, is read as the form shape.
  const auto top = string ? platform::readJsonStrict(*string) : std::nullopt;
  if (!top) {
    parseFormStr(string);
    return;
  }
  parseJson(*top);
}

void AlixPayResult::parseJson(const Json& top) {
  const Json* memo = member(top, "memo");
  // Without a memo object nothing is set, and status 0 with the default message stays.
  if (!memo || !memo->is_object()) return;
  const Json* status = member(*memo, "ResultStatus");
  // A missing ResultStatus gives 0.
  statusCode = status ? toInt32(platform::integerValue(*status)) : 0;
  const Json* message = member(*memo, "memo");
  statusMessage = message && message->is_string() ? Text(message->get<std::string>()) : std::nullopt;
  // Only a 9000 status has its result cut into the signing fields.
  if (statusCode != 9000) return;
  const Json* result = member(*memo, "result");
  if (result && result->is_string()) cutJsonResult(result->get<std::string>());
}

// Expected: the signed part, &sign_type="TYPE", then sign="SIGNATURE".
void AlixPayResult::cutJsonResult(const std::string& result) {
  // For example, a=1&sign_type="RSA"&sign="XYZ" gives resultString "a=1", signType "RSA" and
  // signString "XYZ". The signed part is kept as soon as the type marker is found, even when a
  // later step fails.
  const size_t typeMarker = result.find(kSignTypeMarker);
  if (typeMarker == npos) return;
  resultString = result.substr(0, typeMarker);
  size_t typeQuote = 0;
  const Text type = quotedAfter(result, typeMarker + kSignTypeMarker.size(), &typeQuote);
  if (!type) return;
  signType = type;
  // The search starts at the type's closing quote and ignores case, so a "sign=\"" inside the
  // signed part is not taken.
  const size_t signMarker = findIgnoringCase(result, kSignMarker, typeQuote);
  if (signMarker == npos) return;
  if (Text signature = quotedAfter(result, signMarker + kSignMarker.size())) signString = std::move(signature);
}

void AlixPayResult::parseFormStr(const Text& formStr) {
  const FormPairs pairs(formStr.value_or(""));
  cutFormResult(pairs.result);
  statusCode = toInt32(platform::integerValue(Text(pairs.status)));
  statusMessage = pairs.memo;
}

// Expected: the signed part, &sign="SIGNATURE", then &sign_type="TYPE". A cut that the
// text's shape does not allow (the markers the other way round, a signature marker without
// its "&") leaves its field absent, so such a result never verifies.
void AlixPayResult::cutFormResult(const std::string& result) {
  // For example, a=1&sign="XYZ"&sign_type="RSA" gives signType "RSA" and resultString "a=1". The
  // signature ends at the character before the type marker, the closing quote, so it is "XYZ".
  const size_t typeMarker = result.find(kSignTypeMarker);
  if (typeMarker == npos) return;
  const Text type = quotedAfter(result, typeMarker + kSignTypeMarker.size());
  if (!type) return;
  signType = type;
  const size_t signMarker = result.find(kSignMarker);
  if (signMarker == npos) return;
  const size_t fullSignMarker = result.find(kFullSignMarker);
  // The first "sign=\"" must be the one just after "&sign=\"", which means it is preceded by "&".
  if (fullSignMarker == npos || fullSignMarker + 1 != signMarker) return;
  resultString = result.substr(0, fullSignMarker);
  const size_t signatureStart = signMarker + kSignMarker.size();
  // The type marker at or before the signature's start means the markers are the other way round,
  // so no signature is cut.
  if (typeMarker <= signatureStart) return;
  const size_t signatureEnd = previousCharacter(result, typeMarker);
  if (signatureEnd < signatureStart) return;
  signString = result.substr(signatureStart, signatureEnd - signatureStart);
}

std::string AlixPayResult::description() const {
  // Absent fields are shown as "(null)".
  const auto shown = [](const Text& text) { return text.value_or("(null)"); };
  return "result = {\n\tstatusCode=" + std::to_string(statusCode) + "\n\tstatusMessage=" + shown(statusMessage) +
         "\n\tsignType=" + shown(signType) + "\n\tsignString=" + shown(signString) + "\n}\n";
}

}  // namespace movira
