/*
 * Runs each BrekkoApi operation against a local TestHttpServer, whose address reaches the code
 * through the MOVIRA_SERVER_URL setting, and checks both the request sent and what the operation
 * makes of the reply. operations() holds one row per operation: request target, method, exact form
 * body, least reply length, canned replies, a lambda making the call, and the describe() text
 * expected for each of six reply cases. EveryOperation runs every row against every Case. Further
 * tests cover the status word rules, member results, the base URL setting, two calls at once,
 * courier and order parsing, and responses cut short.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "backend/BrekkoApi.h"
#include "backend/FormBody.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/UrlRequest.h"
#include "support/TestHttpServer.h"

using namespace movira;
using platform::Settings;
using testsupport::TestHttpServer;

namespace {

// Every test goes through the BrekkoApi reference that ChongZai() returns, so all calls share that
// one object.
BrekkoApi& api() { return BrekkoApi::ChongZai(); }

// Results of every kind as one line of text, so that one table can hold them all.
std::string describe(const std::string& status) { return status; }
// An absent result prints as "nothing"; a present value prints through dump(), so a string member
// shows with its quotes, as "\"ok\"", and a number without.
std::string describe(const std::optional<Json>& value) { return value ? value->dump() : "nothing"; }
std::string describe(const std::optional<std::string>& bytes) { return bytes ? "bytes:" + *bytes : "nothing"; }
std::string describe(const std::optional<platform::UrlResponse>& reply) {
  // The status code goes in front of the body, so "500 bytes:x" shows an error status handed back
  // together with its body.
  return reply ? std::to_string(reply->statusCode) + " bytes:" + reply->body : "nothing";
}
std::string describe(const std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>>& couriers) {
  if (!couriers) return "nothing";
  std::string text = "couriers:";
  // An absent name prints as "(absent)" so that it differs from an empty name, which adds only
  // ";".
  for (const auto& courier : *couriers) text += courier->empName.value_or("(absent)") + ";";
  return text;
}
std::string describe(const std::optional<std::vector<std::shared_ptr<PostGoodsList>>>& orders) {
  if (!orders) return "nothing";
  std::string text = "orders:";
  // As for couriers: an absent _id prints as "(absent)", apart from an empty one.
  for (const auto& order : *orders) text += order->_id.value_or("(absent)") + ";";
  return text;
}

// The six reply situations every operation is run against; OneByteUnderGuard sends a reply one
// byte shorter than the operation's leastLength.
enum class Case { Good, OneByteUnderGuard, Empty, NotJson, ErrorStatus, NoServer };

struct Expected {
  std::string good, underGuard, empty, notJson, errorStatus, noServer;

  // Picks the column of the expected table that belongs to c.
  const std::string& at(Case c) const {
    switch (c) {
      case Case::Good: return good;
      case Case::OneByteUnderGuard: return underGuard;
      case Case::Empty: return empty;
      case Case::NotJson: return notJson;
      case Case::ErrorStatus: return errorStatus;
      case Case::NoServer: return noServer;
    }
    // Reached only for a value outside the enumerators; the return keeps every path returning a
    // reference.
    return good;
  }
};

struct Operation {
  std::string name;
  std::string target;  // what the request line names, under the base path
  std::string method;
  // The exact body the server must receive: a space becomes %20, "&" becomes %26, "+" becomes %2B
  // and non-ASCII text is percent-encoded byte by byte.
  std::string sentBody;
  // Operations with a guard treat a shorter reply as none: getCourierInfo has 6, so its 5-byte
  // "[1,2]" gives "nothing".
  size_t leastLength;  // 0: any reply is taken
  std::string goodReply;
  std::string underGuardReply;
  // Makes the call as a screen does and turns its result into describe() text, so results of every
  // type compare as strings.
  std::function<std::string()> call;
  Expected expected;
};

// A body that is not JSON, longer than every leastLength in the table (the largest is 6), so it
// passes each guard.
const std::string kNotJson = "<html>Service Unavailable</html>";

// Every operation as a screen calls it, with the bodies the screens build.
const std::vector<Operation>& operations() {
  // Built once, on the first call; the Range below sizes the parameter list from it, so each added
  // row adds six tests. Expected columns follow Case order: good, under guard, empty, not JSON,
  // error status, no server. The table expects, for example, getDataFromZhifuBao to read a
  // non-JSON body as "ok" but an error status as "err", and getRequestDataAndType to hand back
  // status 500 with its body.
  static const std::vector<Operation> all = {
      {"getCourierInfo", "cus/place.do?", "POST", "place=%3B%3B31.200000%3B121.500000", 6,
       R"([{"company":"顺丰","jing":"121.5","name":"王师傅","tel":"13900000000","wei":"31.2"}])", "[1,2]",
       [] {
         // formatFixed writes six decimals, so place becomes ";;31.200000;121.500000", sent with
         // each ";" as %3B.
         return describe(api().getCourierInfo(
             formBody({{"place", ";;" + platform::formatFixed(31.2) + ";" + platform::formatFixed(121.5)}})));
       },
       {"couriers:王师傅;", "nothing", "nothing", "couriers:", "couriers:王师傅;", "nothing"}},
      {"sendThings", "cus/send.do?", "POST", "tel=13800138000&site=%E4%B8%8A%E6%B5%B7%20A%26B&fangshi=%E7%8E%B0%E9%87%91", 6,
       R"({"date":"2015-06-01 10:00:00","expcount":3,"result":"ok"})", "[1,2]",
       [] {
         // "上海 A&B" checks that a space and an ampersand inside a value are encoded rather than
         // splitting the pair.
         return describe(api().sendThings(formBody({{"tel", "13800138000"}, {"site", "上海 A&B"}, {"fangshi", "现金"}})));
       },
       {R"({"date":"2015-06-01 10:00:00","expcount":3,"result":"ok"})", "nothing", "nothing", "nothing",
        R"({"date":"2015-06-01 10:00:00","expcount":3,"result":"ok"})", "nothing"}},
      {"getUsersInvoice", "exp/cusOrdAfrw.do?", "POST", "phone=138%200013%268000", 1, R"([{"id":7},{"id":"8"}])", "",
       [] { return describe(api().getUsersInvoice("138 0013&8000")); },
       {"orders:7;8;", "nothing", "nothing", "nothing", "orders:7;8;", "nothing"}},
      {"deleteUserSingle", "exp/deteord.do?", "POST", "id=", 6, R"({"result":"ok"})", "[1,2]",
       [] { return describe(api().deleteUserSingle(std::nullopt)); },
       {R"("ok")", "nothing", "nothing", "nothing", R"("ok")", "nothing"}},
      {"getCourierGoods", "cus/getsend.do?", "POST", "tel=13800138000&date=2015-06-01%2010%3A00%3A00", 6,
       R"({"msg":"张三","result":"ok"})", "[1,2]",
       [] { return describe(api().getCourierGoods(formBody({{"tel", "13800138000"}, {"date", "2015-06-01 10:00:00"}}))); },
       {R"({"msg":"张三","result":"ok"})", "nothing", "nothing", "nothing", R"({"msg":"张三","result":"ok"})", "nothing"}},
      {"aginSendAndParam", "exp/cancelOrder.do?", "POST", "id=7", 3, R"({"result":"ok"})", "{}",
       [] { return describe(api().aginSendAndParam(ServerBaseURL() + "exp/cancelOrder.do?", formBody({{"id", "7"}}))); },
       {R"("ok")", "nothing", "nothing", "nothing", R"("ok")", "nothing"}},
      {"tradFinish", "exp/orderAfrw.do?", "POST", "id=7", 1, R"({"result":"ok"})", "",
       [] { return describe(api().tradFinish(formBody({{"id", "7"}}))); },
       {"ok", "err", "err", "err", "ok", "err"}},
      {"getDataFromZhifuBao", "pay/pay.do?", "POST",
       "id=7&tradeNo=T1&goodsName=%E5%BF%AB%E9%80%92%E8%B4%B9&money=12.50&userTel=138", 1, R"({"result":"success"})", "",
       [] {
         // "12.50" goes out as given, keeping its trailing zero.
         return describe(api().getDataFromZhifuBao(formBody(
             {{"id", "7"}, {"tradeNo", "T1"}, {"goodsName", "快递费"}, {"money", "12.50"}, {"userTel", "138"}})));
       },
       {"ok", "err", "err", "ok", "err", "err"}},
      {"getDataFromEvalute", "exp/appraiseinfo.do?", "POST",
       "id=7&rating=4.500000&content=%E5%BE%88%E5%A5%BD%20%26%20100%25&jinfen=1", 1, R"({"result":"ok"})", "",
       [] {
         // Rating 4.5 is written "4.500000", and the "%" in the content becomes %25.
         return describe(api().getDataFromEvalute(formBody(
             {{"id", "7"}, {"rating", platform::formatFixed(4.5)}, {"content", "很好 & 100%"}, {"jinfen", "1"}})));
       },
       {"ok", "err", "err", "ok", "err", "err"}},
      {"BinDingAliPayID", "exp/bindpayzh.do?", "POST", "zhanghao=a%2Bb%40example.com&phone=138", 1, R"({"result":"ok"})", "",
       [] { return describe(api().BinDingAliPayID(formBody({{"zhanghao", "a+b@example.com"}, {"phone", "138"}}))); },
       {R"("ok")", "nothing", "nothing", "nothing", R"("ok")", "nothing"}},
      {"DoUpLoadCourierNumber", "exp/CouNum.do?", "POST", "CouNum=YT123&id=7", 1, R"({"result":"ok"})", "",
       [] { return describe(api().DoUpLoadCourierNumber(formBody({{"CouNum", "YT123"}, {"id", "7"}}))); },
       {R"("ok")", "nothing", "nothing", "nothing", R"("ok")", "nothing"}},
      {"getDataFromjife", "exp/InfoOrder.do?", "POST", "phone=139", 6,
       R"({"apps":[{"content":"好","rating":"4.5"}],"point":"12"})", "[1,2]",
       [] { return describe(api().getDataFromjife(formBody({{"phone", "139"}}))); },
       {R"({"apps":[{"content":"好","rating":"4.5"}],"point":"12"})", "nothing", "nothing", "nothing",
        R"({"apps":[{"content":"好","rating":"4.5"}],"point":"12"})", "nothing"}},
      {"getUserjife", "cus/getcus.do?", "POST", "tel=138", 6, R"({"point":12})", "[1,2]",
       [] { return describe(api().getUserjife(formBody({{"tel", "138"}}))); },
       {"12", "nothing", "nothing", "nothing", "12", "nothing"}},
      {"getAppVerson", "cus/checkyhversion.action", "GET", "", 0, R"({"result":{"list":[]}})", "",
       [] { return describe(api().getAppVerson(ServerBaseURL() + "cus/checkyhversion.action")); },
       {R"(bytes:{"result":{"list":[]}})", "bytes:", "bytes:", "bytes:" + kNotJson, R"(bytes:{"result":{"list":[]}})",
        "nothing"}},
      {"getRequestDataAndType", "cus/place.do?", "POST", "a=1", 0, "x", "",
       [] { return describe(api().getRequestDataAndType(ServerBaseURL() + "cus/place.do?", "a=1")); },
       {"200 bytes:x", "200 bytes:", "200 bytes:", "200 bytes:" + kNotJson, "500 bytes:x", "nothing"}},
  };
  return all;
}

std::string caseName(Case c) {
  switch (c) {
    case Case::Good: return "GoodReply";
    case Case::OneByteUnderGuard: return "OneByteUnderGuard";
    case Case::Empty: return "EmptyReply";
    case Case::NotJson: return "NotJson";
    case Case::ErrorStatus: return "HttpErrorStatus";
    case Case::NoServer: return "NoServer";
  }
  return "";
}

// gtest builds a fresh fixture for each test, so each test has its own server_; SetUp points the
// address setting at it before the test body runs.
class BrekkoApiTest : public testing::Test {
 protected:
  void SetUp() override { Settings::set("MOVIRA_SERVER_URL", server_.baseUrl()); }
  TestHttpServer server_;
};

// The parameter is an index into operations() and the reply case.
class EveryOperation : public BrekkoApiTest, public testing::WithParamInterface<std::tuple<size_t, Case>> {};

}  // namespace

TEST_P(EveryOperation, SendsItsRequestAndReadsTheReplyAsItsTableSays) {
  const auto& [index, c] = GetParam();
  const Operation& op = operations()[index];
  // Replies are registered by path without the query mark: "cus/place.do?" gives "cus/place.do",
  // and a target without '?' is kept whole, because find returns npos.
  const std::string path = op.target.substr(0, op.target.find('?'));
  switch (c) {
    case Case::Good: server_.reply(path, op.goodReply); break;
    case Case::OneByteUnderGuard:
      if (op.leastLength > 0) {
        // Makes sure the reply really sits one byte under the guard, e.g. aginSendAndParam has
        // leastLength 3 and "{}" is 2 bytes; with leastLength 0 there is no guard, and
        // underGuardReply is just another reply.
        ASSERT_EQ(op.underGuardReply.size() + 1, op.leastLength);
      }
      server_.reply(path, op.underGuardReply);
      break;
    case Case::Empty: server_.reply(path, ""); break;
    case Case::NotJson: server_.reply(path, kNotJson); break;
    // The good body with status 500, so an expected text equal to the good column means the
    // operation goes by the body alone.
    case Case::ErrorStatus: server_.reply(path, op.goodReply, 500); break;
    case Case::NoServer:
      // Requests go to an address from testsupport rather than to server_, with the timeout
      // setting at "2" to bound how long the failing call takes.
      Settings::set("MOVIRA_SERVER_URL", testsupport::unusedBaseUrl());
      Settings::set("MOVIRA_HTTP_TIMEOUT", "2");
      break;
  }

  EXPECT_EQ(op.call(), op.expected.at(c));

  // Checked after the call: exactly one request per call, or none at all when the address points
  // elsewhere.
  const auto received = server_.requests();
  if (c == Case::NoServer) {
    EXPECT_TRUE(received.empty());
    return;
  }
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, op.method);
  // The base URL carries "/qmx_server/" and the target keeps its '?', as in
  // "/qmx_server/cus/place.do?".
  EXPECT_EQ(received[0].target, "/qmx_server/" + op.target);
  EXPECT_EQ(received[0].body, op.sentBody);
  // POST bodies go out form-encoded; the one GET operation sends no content type.
  EXPECT_EQ(received[0].contentType, op.method == "POST" ? "application/x-www-form-urlencoded" : "");
}

INSTANTIATE_TEST_SUITE_P(BrekkoApi, EveryOperation,
                         testing::Combine(testing::Range<size_t>(0, operations().size()),
                                          testing::Values(Case::Good, Case::OneByteUnderGuard, Case::Empty,
                                                          Case::NotJson, Case::ErrorStatus, Case::NoServer)),
                         [](const auto& info) {
                           // Gives names such as "getCourierInfo_GoodReply".
                           return operations()[std::get<0>(info.param)].name + "_" + caseName(std::get<1>(info.param));
                         });

// Per the table, tradFinish returns "ok" only when the body is an object whose "result" is exactly
// the string "ok", whatever the HTTP status. The payment report and the rating return "err" only
// for a "result" of "error" or a status of 400 or more, so 399 still counts as success.
TEST_F(BrekkoApiTest, StatusOperationsTellOnlyTheirFailureTextApart) {
  const struct {
    int status;
    std::string reply;
    std::string tradFinish, paid;
  } cases[] = {
      {200, R"({"result":"ok"})", "ok", "ok"},
      {200, R"({"result":"error"})", "err", "err"},
      {200, R"({"result":"failed"})", "err", "ok"},
      {200, R"({"result":"OK"})", "err", "ok"},
      {200, R"({"result":1})", "err", "ok"},
      {200, R"({"result":null})", "err", "ok"},
      {200, R"({"other":"ok"})", "err", "ok"},
      {200, R"(["ok"])", "err", "ok"},
      {200, R"("error")", "err", "ok"},  // a bare value is no reply object
      {200, kNotJson, "err", "ok"},
      // An error status is a failure of the rating and the payment report, whatever its body;
      // the order's completion still goes by the body alone.
      {500, kNotJson, "err", "err"},
      {404, R"({"result":"ok"})", "ok", "err"},
      {400, R"({"result":"ok"})", "ok", "err"},
      {399, R"({"result":"ok"})", "ok", "ok"},
  };
  for (const auto& c : cases) {
    for (const char* path : {"exp/orderAfrw.do", "pay/pay.do", "exp/appraiseinfo.do"}) {
      // All three paths get the same reply, replacing the previous case's.
      server_.reply(path, c.reply, c.status);
    }
    const std::string what = std::to_string(c.status) + " " + c.reply;
    EXPECT_EQ(api().tradFinish("id=1"), c.tradFinish) << what;
    EXPECT_EQ(api().getDataFromZhifuBao("id=1"), c.paid) << what;
    EXPECT_EQ(api().getDataFromEvalute("id=1"), c.paid) << what;
  }
}

// aginSendAndParam gives the "result" member as it stands, of any JSON type. A null or missing
// member, a top level that is no object, or nesting too deep to parse gives no result.
TEST_F(BrekkoApiTest, MemberResultsAreTheMemberAsItStands) {
  const struct {
    std::string reply;
    std::string result;
  } cases[] = {
      {R"({"result":"ok"})", R"("ok")"},
      {R"({"result":1})", "1"},
      {R"({"result":{"code":2}})", R"({"code":2})"},
      {R"({"result":null})", "nothing"},
      {R"({"msg":"ok"})", "nothing"},
      {R"([{"result":"ok"}])", "nothing"},
      {R"({"result":)" + std::string(200000, '[') + std::string(200000, ']') + "}", "nothing"},  // too deep
  };
  for (const auto& c : cases) {
    server_.reply("exp/againsend.do", c.reply);
    // Here the body is a plain string rather than formBody output.
    EXPECT_EQ(describe(api().aginSendAndParam(ServerBaseURL() + "exp/againsend.do?", "id=1")), c.result) << c.reply;
  }
  // Every case hit the same path; the first recorded request shows that the URL's '?' went out
  // unchanged.
  EXPECT_EQ(server_.requests().front().target, "/qmx_server/exp/againsend.do?");
}

// An empty setting falls back to the local address, and a URL without the trailing slash gets one.
TEST_F(BrekkoApiTest, TheServerAddressIsASettingWithTheLocalBackEndByDefault) {
  Settings::set("MOVIRA_SERVER_URL", "");
  EXPECT_EQ(ServerBaseURL(), "http://localhost:8080/qmx_server/");
  Settings::set("MOVIRA_SERVER_URL", "http://example.test/qmx_server/");
  EXPECT_EQ(ServerBaseURL(), "http://example.test/qmx_server/");
  Settings::set("MOVIRA_SERVER_URL", "http://example.test/qmx_server");
  EXPECT_EQ(ServerBaseURL(), "http://example.test/qmx_server/") << "endpoints must not run into the folder name";
}

TEST_F(BrekkoApiTest, TwoCallsFromTwoThreadsAreInFlightTogetherAndBothComplete) {
  // Each answer waits until both requests have arrived, so calls that were serialised would
  // come back "alone".
  server_.handle("cus/getsend.do", [this](const testsupport::ReceivedRequest& request) {
    // Waits up to five seconds for both requests. If the client sent them one after the other, the
    // second would go out only after this reply, so the wait would run out and the reply would say
    // "alone".
    const bool together = server_.waitForRequests(2, std::chrono::seconds(5));
    // The request body is echoed as "msg", so each thread can tell its own reply from the other's.
    return testsupport::CannedReply{Json{{"result", together ? "ok" : "alone"}, {"msg", request.body}}.dump()};
  });
  // Each thread writes only its own optional, and the joins make the writes visible before the
  // checks read them.
  std::optional<Json> first, second;
  std::thread a([&] { first = api().getCourierGoods("tel=1"); });
  std::thread b([&] { second = api().getCourierGoods("tel=2"); });
  a.join();
  b.join();
  EXPECT_EQ(describe(first), R"({"msg":"tel=1","result":"ok"})");
  EXPECT_EQ(describe(second), R"({"msg":"tel=2","result":"ok"})");
}

// Per the table, a two-byte "[]" is under the guard of 6, but "[    ]" passes and gives an empty
// list. An object top level, cut-short JSON or too deep nesting also give an empty list, not
// "nothing". Only non-empty objects make records; a name that is no string is absent, and a
// repeated key keeps its last value.
TEST_F(BrekkoApiTest, CourierRepliesGiveOneRecordPerNonEmptyObject) {
  const struct {
    std::string reply, couriers;
  } cases[] = {
      {"[]", "nothing"},  // under the guard
      {"[    ]", "couriers:"},
      {R"({"wei":1,"jing":2,"name":"a"})", "couriers:"},
      {R"([{}, 5, null, "x", [], {"name":"李"}, {"name":"赵"}])", "couriers:李;赵;"},
      {R"([{"name":{"a":"李"}}, {"name":["赵"]}, [{"name":"钱"}], {"name":"孙","name":"周"}])",
       "couriers:(absent);(absent);周;"},
      {R"([{"name":"李"}, {"name":"赵"})", "couriers:"},  // cut short: no JSON
      {R"([{"name":"李"}, )" + std::string(600, '[') + std::string(600, ']') + "]", "couriers:"},  // too deep
  };
  for (const auto& c : cases) {
    server_.reply("cus/place.do", c.reply);
    EXPECT_EQ(describe(api().getCourierInfo("place=")), c.couriers) << c.reply;
  }
}

// Coordinates come from "wei" and "jing", whether number or text, and a numeric tel is kept as its
// digits.
TEST_F(BrekkoApiTest, CourierFieldsAndSinglePrecisionCoordinates) {
  server_.reply("cus/place.do", R"([
      {"wei":31.123456789, "jing":"121.987654321", "name":"李", "tel":13912345678, "company":"圆通"},
      {"wei":"abc", "name":"", "company":null}])");
  const auto couriers = api().getCourierInfo("place=");
  ASSERT_TRUE(couriers);
  ASSERT_EQ(couriers->size(), 2u);

  const auto& first = *couriers->at(0);
  // The latitude equals the float nearest 31.123456789 widened back to double, not the double
  // itself.
  EXPECT_EQ(first.coordinate.latitude, static_cast<double>(31.123456789f));
  EXPECT_NE(first.coordinate.latitude, 31.123456789) << "rounded to about seven digits";
  EXPECT_EQ(first.coordinate.longitude, static_cast<double>(121.987654321f));
  EXPECT_EQ(first.empName, "李");
  EXPECT_EQ(first.empTel, "13912345678");
  EXPECT_EQ(first.compayName, "圆通");
  // No reply member fills title or subtitle.
  EXPECT_FALSE(first.title);
  EXPECT_FALSE(first.subtitle);

  // Still placed on the map, at 0 where the position cannot be read.
  const auto& second = *couriers->at(1);
  EXPECT_EQ(second.coordinate.latitude, 0.0);
  EXPECT_EQ(second.coordinate.longitude, 0.0);
  // An empty name stays empty, while a null company and a missing tel are absent.
  EXPECT_EQ(second.empName, "");
  EXPECT_FALSE(second.empTel);
  EXPECT_FALSE(second.compayName);
}

// Per the table, walking stops at the first element that is no object, so [{"id":1},5,{"id":3}]
// gives only 1, and an empty object is a record with no id. An object top level gives an empty
// list, except "{}", which like "[]" gives nothing. Cut-short or too deep JSON gives nothing,
// unlike the courier reply.
TEST_F(BrekkoApiTest, OrderRepliesAreWalkedUntilTheFirstElementThatIsNoOrder) {
  const struct {
    std::string reply, orders;
  } cases[] = {
      {"[]", "nothing"},
      {"{}", "nothing"},
      {R"({"id":1})", "orders:"},
      {R"([{"id":1},{"id":2},null])", "orders:1;2;"},
      {R"([{"id":1},5,{"id":3}])", "orders:1;"},
      {R"(["1",{"id":2}])", "orders:"},
      {R"([{},{"id":2}])", "orders:(absent);2;"},
      {R"([{"id":{"a":1}},{"id":[2]},{"id":3,"id":4},[{"id":5}]])", "orders:(absent);(absent);4;"},
      {R"([{"id":1},{"id":2})", "nothing"},  // cut short: no JSON
      {R"([{"id":1},)" + std::string(600, '[') + std::string(600, ']') + "]", "nothing"},  // too deep
  };
  for (const auto& c : cases) {
    server_.reply("exp/cusOrdAfrw.do", c.reply);
    EXPECT_EQ(describe(api().getUsersInvoice("138")), c.orders) << c.reply;
  }
}

// Members are read as text into the field of the same name, except that "id" fills _id and
// "comment" fills jifenStaste; the reply's own "jifenStaste" and "emp_id" are not read.
TEST_F(BrekkoApiTest, OrderFieldsComeFromTheirMembersInTextForm) {
  server_.reply("exp/cusOrdAfrw.do", R"([{
      "address":"上海路1号", "cusUpload":"01", "empCom":"顺丰", "empName":"王师傅", "empState":"在线",
      "empTel":"13900000000", "finishtime":"2015-06-02", "first":"f", "gettime":"2015-06-01 11:00",
      "id":"88", "lat":"31.2", "len":"3", "lon":"121.5", "name":"张三", "state":"2", "tel":"13800138000",
      "time":"2015-06-01 10:00", "paystate":"0", "cusExpnum":"YT123", "payway":"现金", "pricesyso":"平台",
      "comment":"1", "emp_id":"not read", "jifenStaste":"not read"}])");

  const auto orders = api().getUsersInvoice("138");
  ASSERT_TRUE(orders);
  ASSERT_EQ(orders->size(), 1u);
  const PostGoodsList& order = *orders->at(0);
  EXPECT_EQ(order.address, "上海路1号");
  EXPECT_EQ(order.cusUpload, "01");
  EXPECT_EQ(order.empCom, "顺丰");
  EXPECT_EQ(order.empName, "王师傅");
  EXPECT_EQ(order.empState, "在线");
  EXPECT_EQ(order.empTel, "13900000000");
  EXPECT_FALSE(order.emp_id) << "no reply member fills it";
  EXPECT_EQ(order.finishtime, "2015-06-02");
  EXPECT_EQ(order.first, "f");
  EXPECT_EQ(order.gettime, "2015-06-01 11:00");
  EXPECT_EQ(order._id, "88");
  EXPECT_EQ(order.lat, "31.2");
  EXPECT_EQ(order.len, "3");
  EXPECT_EQ(order.lon, "121.5");
  EXPECT_EQ(order.name, "张三");
  EXPECT_EQ(order.state, "2");
  EXPECT_EQ(order.tel, "13800138000");
  EXPECT_EQ(order.time, "2015-06-01 10:00");
  EXPECT_EQ(order.paystate, "0");
  EXPECT_EQ(order.cusExpnum, "YT123");
  EXPECT_EQ(order.payway, "现金");
  EXPECT_EQ(order.pricesyso, "平台");
  EXPECT_EQ(order.jifenStaste, "1") << "from \"comment\"";
}

// Numbers become their shortest text: 2.0 gives "2", 12.5 stays "12.5" and 13800138000 stays
// whole. Strings keep their spaces, and null, an object or an array gives an absent value.
TEST_F(BrekkoApiTest, OrderValuesKeepNumbersAsTextAndAbsentApartFromEmpty) {
  // One order per case; its "state" is the value under test.
  const struct {
    std::string member;
    Text state;
  } cases[] = {
      {"2", "2"},       {R"("2")", "2"},         {"12.5", "12.5"},          {"2.0", "2"},
      {"13800138000", "13800138000"},            {R"("")", ""},             {R"(" 2 ")", " 2 "},
      {"null", std::nullopt},                    {"{}", std::nullopt},      {"[2]", std::nullopt},
  };
  std::string reply = "[";
  // A comma goes in only once reply holds more than "[", so the first object has none: "[" becomes
  // "[{"state":2}", then ",{"state":"2"}" follows.
  for (const auto& c : cases) reply += std::string(reply.size() > 1 ? "," : "") + R"({"state":)" + c.member + "}";
  server_.reply("exp/cusOrdAfrw.do", reply + "]");

  const auto orders = api().getUsersInvoice("138");
  ASSERT_TRUE(orders);
  ASSERT_EQ(orders->size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(orders->at(i)->state, cases[i].state) << cases[i].member;
    EXPECT_FALSE(orders->at(i)->address) << "a member the reply lacks";
  }
}

// Three raw servers answer with fixed bytes: nothing, a header promising 100 body bytes followed
// by fewer, and a body with no status line. Each kind of operation must treat these as no reply at
// all. The short timeout keeps each wait brief.
TEST_F(BrekkoApiTest, AResponseThatNeverWhollyCameIsNoReplyForEveryKindOfOperation) {
  Settings::set("MOVIRA_HTTP_TIMEOUT", "0.3");
  testsupport::RawSocketServer cut("");
  testsupport::RawSocketServer shortBody("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"result\":\"ok\"}");
  testsupport::RawSocketServer notHttp("{\"result\":\"ok\"}\r\n\r\n");
  // Each raw server in turn, reached through the address setting.
  for (const auto* raw : {&cut, &shortBody, &notHttp}) {
    Settings::set("MOVIRA_SERVER_URL", raw->baseUrl());
    const std::string base = ServerBaseURL();
    // Unlike an empty body, which gives the bytes-operations an empty reply.
    EXPECT_EQ(describe(api().getAppVerson(base + "cus/checkyhversion.action")), "nothing") << raw->baseUrl();
    EXPECT_EQ(describe(api().getRequestDataAndType(base + "cus/place.do?", "a=1")), "nothing");
    EXPECT_EQ(describe(api().getCourierInfo("place=")), "nothing");
    EXPECT_EQ(describe(api().getUsersInvoice("138")), "nothing");
    EXPECT_EQ(describe(api().sendThings("tel=1")), "nothing");
    EXPECT_EQ(api().tradFinish("id=1"), "err");
    EXPECT_EQ(api().getDataFromZhifuBao("id=1"), "err");
    EXPECT_EQ(api().getDataFromEvalute("id=1"), "err");
    // One request per call above: each request arrives, and only the response is broken.
    EXPECT_EQ(raw->requests().size(), 8u) << "every request went out";
  }
}
