/*
 * Checks that AlixPayResult, built from a payment app's result text, fills statusCode,
 * statusMessage, resultString, signType and signString. It covers two input shapes: a JSON shape
 * and a key={value} form shape. Each ParseCase in the two tables pairs a name and an input with
 * the expected fields. FillsTheFields builds one result per case and compares it field by field,
 * and caseName turns each case name into the test's name. A last test checks the text that
 * description() gives.
 */
#include <gtest/gtest.h>

#include "backend/AlixPayResult.h"

namespace movira {
namespace {

// A Text equal to none marks a field left absent, which the tables keep apart from an empty
// string: "success" expects memo "", while "signature marker in other case" has no memo and
// expects none.
struct Expected {
  int32_t statusCode;
  Text statusMessage, resultString, signType, signString;
};

struct ParseCase {
  const char* name;
  Text input;
  Expected expected;
};

// gtest prints a parameter through PrintTo in failure output; printing only the name keeps the
// long input strings out of the message.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// The tables expect that, for status 9000, the signed part before the sign type marker lands in
// resultString, and the values after "sign_type=" and "sign=" lose their quotes. Any other status,
// such as 4000, leaves the three signed fields absent.
class AlixPayResultParse : public testing::TestWithParam<ParseCase> {};

TEST_P(AlixPayResultParse, FillsTheFields) {
  const ParseCase& c = GetParam();
  // Built straight from the input text; input that is no result at all still gives a result, with
  // status 0 and a message of unknown (JSON) or "" (form).
  const AlixPayResult result(c.input);
  EXPECT_EQ(result.statusCode, c.expected.statusCode);
  EXPECT_EQ(result.statusMessage, c.expected.statusMessage);
  EXPECT_EQ(result.resultString, c.expected.resultString);
  EXPECT_EQ(result.signType, c.expected.signType);
  EXPECT_EQ(result.signString, c.expected.signString);
}

// gtest names may hold only letters, digits and underscores, so every other character becomes '_':
// "status as a number" turns into "status_as_a_number". The cast to unsigned char keeps
// std::isalnum defined for bytes above 127.
std::string caseName(const testing::TestParamInfo<ParseCase>& info) {
  std::string name = info.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// none, a default Text, stands for an absent field; unknown is the message expected when the JSON
// input has no memo object, as in "no memo" and "top level array".
const Text none;
const Text unknown = std::string("未知错误。");

// The payment app's JSON shape: the signed part, then the sign type, then the signature.
INSTANTIATE_TEST_SUITE_P(
    Json, AlixPayResultParse,
    testing::Values(
        ParseCase{
            "success",
            R"({"memo":{"ResultStatus":"9000","memo":"","result":"partner=\"2088\"&seller=\"pay@x\"&sign_type=\"RSA\"&sign=\"c2ln+/A=\""}})",
            {9000, "", R"(partner="2088"&seller="pay@x")", "RSA", "c2ln+/A="}},
        ParseCase{"status as a number",
                  R"({"memo":{"ResultStatus":9000,"memo":"ok","result":"a=\"1\"&sign_type=\"RSA\"&sign=\"AA==\""}})",
                  {9000, "ok", R"(a="1")", "RSA", "AA=="}},
        ParseCase{"signature marker in other case",
                  R"({"memo":{"ResultStatus":"9000","result":"a&sign_type=\"RSA\"&SIGN=\"AA==\""}})",
                  {9000, none, "a", "RSA", "AA=="}},
        ParseCase{"other status is not cut",
                  R"({"memo":{"ResultStatus":"4000","memo":"系统异常","result":"a&sign_type=\"RSA\"&sign=\"AA==\""}})",
                  {4000, "系统异常", none, none, none}},
        ParseCase{"signature before sign type",
                  R"({"memo":{"ResultStatus":"9000","memo":"","result":"a=\"1\"&sign=\"AA==\"&sign_type=\"RSA\""}})",
                  {9000, "", R"(a="1"&sign="AA==")", "RSA", none}},
        ParseCase{"empty sign type",
                  R"({"memo":{"ResultStatus":"9000","result":"a&sign_type=\"\"&sign=\"AA==\""}})",
                  {9000, none, "a", none, none}},
        ParseCase{"unclosed signature",
                  R"({"memo":{"ResultStatus":"9000","result":"a&sign_type=\"RSA\"&sign=\"AA=="}})",
                  {9000, none, "a", "RSA", none}},
        ParseCase{"no sign type",
                  R"({"memo":{"ResultStatus":"9000","result":"a&sign=\"AA==\""}})",
                  {9000, none, none, none, none}},
        ParseCase{
            "success without result", R"({"memo":{"ResultStatus":"9000","memo":"m"}})", {9000, "m", none, none, none}},
        ParseCase{"status with trailing text", R"({"memo":{"ResultStatus":" 6001x"}})", {6001, none, none, none, none}},
        ParseCase{"no memo", R"({"result":"a&sign_type=\"RSA\"&sign=\"AA==\""})", {0, unknown, none, none, none}},
        ParseCase{"memo not an object", R"({"memo":"9000"})", {0, unknown, none, none, none}},
        ParseCase{"top level array", R"([{"memo":{"ResultStatus":"9000"}}])", {0, unknown, none, none, none}}),
    caseName);

// The payment kit's form shape: key={value} pairs joined by ";", the signature before the
// sign type.
INSTANTIATE_TEST_SUITE_P(
    Form, AlixPayResultParse,
    testing::Values(
        ParseCase{
            "cancelled", "resultStatus={6001};memo={用户中途取消};result={}", {6001, "用户中途取消", none, none, none}},
        ParseCase{
            "success",
            R"(resultStatus={9000};memo={};result={partner="2088"&out_trade_no="A1"&sign="c2ln+/A="&sign_type="RSA"})",
            {9000, "", R"(partner="2088"&out_trade_no="A1")", "RSA", "c2ln+/A="}},
        ParseCase{"sign type before signature",
                  R"(resultStatus={9000};memo={};result={partner="2088"&sign_type="RSA"&sign="c2ln"})",
                  {9000, "", R"(partner="2088"&sign_type="RSA")", "RSA", none}},
        ParseCase{"signature marker without ampersand",
                  R"(resultStatus={9000};memo={};result={sign="c2ln"&sign_type="RSA"})",
                  {9000, "", none, "RSA", none}},
        ParseCase{"signature marker without ampersand inside",
                  R"(resultStatus={9000};memo={};result={a=1 sign="c2ln"&sign_type="RSA"})",
                  {9000, "", none, "RSA", none}},
        ParseCase{"empty signature",
                  R"(resultStatus={9000};memo={};result={a&sign=""&sign_type="RSA"})",
                  {9000, "", "a", "RSA", ""}},
        ParseCase{"character before sign type is not ASCII",
                  R"(resultStatus={9000};memo={};result={a&sign="签名中&sign_type="RSA"})",
                  {9000, "", "a", "RSA", "签名"}},
        ParseCase{"no sign type leaves everything",
                  R"(resultStatus={9000};memo={};result={a&sign="c2ln"})",
                  {9000, "", none, none, none}},
        ParseCase{"brace and equals inside values",
                  "resultStatus={9000};memo={a}b=c=d};result={}",
                  {9000, "a}b=c=d", none, none, none}},
        ParseCase{"unknown key dropped and unclosed pair lost",
                  "other={5};resultStatus={6001};memo={m=",
                  {6001, "", none, none, none}},
        ParseCase{"last pair closed at the end", "resultStatus={7000};memo={m}", {7000, "m", none, none, none}},
        ParseCase{"plain text", "not a result", {0, "", none, none, none}},
        ParseCase{"empty text", std::string(), {0, "", none, none, none}},
        ParseCase{"absent text", none, {0, "", none, none, none}}),
    caseName);

// description() lists the status and the sign fields but leaves resultString out, and prints an
// absent field as "(null)", as the second result, which carries only ResultStatus 6001, shows.
TEST(AlixPayResult, DescriptionShowsStatusAndSignatureButNotTheSignedPart) {
  const AlixPayResult result(std::string(R"(resultStatus={9000};memo={完成};result={a&sign="AA=="&sign_type="RSA"})"));
  EXPECT_EQ(result.description(),
            "result = {\n\tstatusCode=9000\n\tstatusMessage=完成\n\tsignType=RSA\n\tsignString=AA==\n}\n");
  EXPECT_EQ(AlixPayResult(std::string(R"({"memo":{"ResultStatus":"6001"}})")).description(),
            "result = {\n\tstatusCode=6001\n\tstatusMessage=(null)\n\tsignType=(null)\n\tsignString=(null)\n}\n");
}

}  // namespace
}  // namespace movira
