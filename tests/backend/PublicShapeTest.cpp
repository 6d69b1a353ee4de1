// The names and types that screens and outside callers compile against, used the way such a
// caller uses them: through pointers of the exact types, by designated member, by base class.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AlixPayResult.h"
#include "backend/BrekkoApi.h"
#include "backend/PostGoodsList.h"
#include "backend/XYZPointAnnotation.h"
#include "platform/foundation/Settings.h"
#include "platform/net/UrlRequest.h"
#include "platform/services/MapTypes.h"
#include "support/TestHttpServer.h"

namespace {

namespace m = movira;

using Couriers = std::optional<std::vector<std::shared_ptr<m::XYZPointAnnotation>>>;
using Orders = std::optional<std::vector<std::shared_ptr<m::PostGoodsList>>>;
using Body = const std::string&;

// The two shared aliases.
static_assert(std::is_same_v<m::Text, std::optional<std::string>>);
// Json is the nlohmann type itself, so callers use that library's interface directly on the values
// the client returns.
static_assert(std::is_same_v<m::Json, nlohmann::json>);

// The order record: 23 public texts and nothing else, named and ordered as callers write them.
static_assert(std::is_aggregate_v<m::PostGoodsList>);
// Any extra member would make the record larger than 23 Texts.
static_assert(sizeof(m::PostGoodsList) == 23 * sizeof(m::Text));
// Pointers to all 23 members in declaration order. The fill test below walks this array and
// expects position n to hold the text of n, with the last member absent.
constexpr std::array<m::Text m::PostGoodsList::*, 23> kOrderMembers{
    &m::PostGoodsList::address,   &m::PostGoodsList::cusUpload,  &m::PostGoodsList::empCom,
    &m::PostGoodsList::empName,   &m::PostGoodsList::empState,   &m::PostGoodsList::empTel,
    &m::PostGoodsList::emp_id,    &m::PostGoodsList::finishtime, &m::PostGoodsList::first,
    &m::PostGoodsList::gettime,   &m::PostGoodsList::_id,        &m::PostGoodsList::lat,
    &m::PostGoodsList::len,       &m::PostGoodsList::lon,        &m::PostGoodsList::name,
    &m::PostGoodsList::state,     &m::PostGoodsList::tel,        &m::PostGoodsList::time,
    &m::PostGoodsList::paystate,  &m::PostGoodsList::cusExpnum,  &m::PostGoodsList::payway,
    &m::PostGoodsList::pricesyso, &m::PostGoodsList::jifenStaste};

// The courier pin: the platform's point annotation with the courier's three texts.
static_assert(std::is_base_of_v<platform::PointAnnotation, m::XYZPointAnnotation>);
// is_base_of also holds for a private or ambiguous base. Pointer convertibility needs the base to
// be public and unambiguous, which is how the map uses the pin.
static_assert(std::is_convertible_v<m::XYZPointAnnotation*, platform::PointAnnotation*>, "a public base");
static_assert(std::is_same_v<decltype(m::XYZPointAnnotation::coordinate), m::Coordinate>);
static_assert(std::is_same_v<decltype(m::Coordinate::latitude), double>);
static_assert(std::is_same_v<decltype(m::Coordinate::longitude), double>);
static_assert(std::is_same_v<decltype(m::XYZPointAnnotation::empName), m::Text>);
static_assert(std::is_same_v<decltype(m::XYZPointAnnotation::compayName), m::Text>);
static_assert(std::is_same_v<decltype(m::XYZPointAnnotation::empTel), m::Text>);

// The payment result: made explicitly from a text, with its five public values.
static_assert(std::is_constructible_v<m::AlixPayResult, const m::Text&>);
// Explicit construction keeps a Text from turning into a payment result unnoticed when passed as
// an argument.
static_assert(!std::is_convertible_v<m::Text, m::AlixPayResult>, "the constructor is explicit");
static_assert(std::is_same_v<decltype(m::AlixPayResult::statusCode), int32_t>);
static_assert(std::is_same_v<decltype(m::AlixPayResult::statusMessage), m::Text>);
static_assert(std::is_same_v<decltype(m::AlixPayResult::resultString), m::Text>);
static_assert(std::is_same_v<decltype(m::AlixPayResult::signType), m::Text>);
static_assert(std::is_same_v<decltype(m::AlixPayResult::signString), m::Text>);
// Taking the address into this exact type pins description as a const member that returns
// std::string by value.
[[maybe_unused]] constexpr std::string (m::AlixPayResult::*kDescription)() const = &m::AlixPayResult::description;

// The back-end client's every operation, each assigned to a pointer of the exact type.
[[maybe_unused]] constexpr m::BrekkoApi& (*kShared)() = &m::BrekkoApi::ChongZai;
// Each member's default initializer takes the address of one BrekkoApi operation with its exact
// signature, so a changed parameter or return type fails to compile. Body stands for const
// std::string&.
struct Operations {
  Couriers (m::BrekkoApi::*getCourierInfo)(Body) = &m::BrekkoApi::getCourierInfo;
  std::optional<m::Json> (m::BrekkoApi::*sendThings)(Body) = &m::BrekkoApi::sendThings;
  // getUsersInvoice and deleteUserSingle take an optional Text instead of a body string.
  Orders (m::BrekkoApi::*getUsersInvoice)(const m::Text&) = &m::BrekkoApi::getUsersInvoice;
  std::optional<m::Json> (m::BrekkoApi::*deleteUserSingle)(const m::Text&) = &m::BrekkoApi::deleteUserSingle;
  std::optional<m::Json> (m::BrekkoApi::*getCourierGoods)(Body) = &m::BrekkoApi::getCourierGoods;
  std::optional<m::Json> (m::BrekkoApi::*aginSendAndParam)(Body, Body) = &m::BrekkoApi::aginSendAndParam;
  // These three return a plain string rather than optional Json.
  std::string (m::BrekkoApi::*tradFinish)(Body) = &m::BrekkoApi::tradFinish;
  std::string (m::BrekkoApi::*getDataFromZhifuBao)(Body) = &m::BrekkoApi::getDataFromZhifuBao;
  std::string (m::BrekkoApi::*getDataFromEvalute)(Body) = &m::BrekkoApi::getDataFromEvalute;
  std::optional<m::Json> (m::BrekkoApi::*BinDingAliPayID)(Body) = &m::BrekkoApi::BinDingAliPayID;
  std::optional<m::Json> (m::BrekkoApi::*DoUpLoadCourierNumber)(Body) = &m::BrekkoApi::DoUpLoadCourierNumber;
  std::optional<m::Json> (m::BrekkoApi::*getDataFromjife)(Body) = &m::BrekkoApi::getDataFromjife;
  std::optional<m::Json> (m::BrekkoApi::*getUserjife)(Body) = &m::BrekkoApi::getUserjife;
  // getAppVerson returns the raw reply text, and getRequestDataAndType returns the whole platform
  // response. Both take a full URL rather than a path.
  std::optional<std::string> (m::BrekkoApi::*getAppVerson)(Body) = &m::BrekkoApi::getAppVerson;
  std::optional<platform::UrlResponse> (m::BrekkoApi::*getRequestDataAndType)(Body, Body) =
      &m::BrekkoApi::getRequestDataAndType;
};

TEST(PublicShape, OrderRecordsAreFilledByNameInTheirOrder) {
  // Designated initializers must name members in declaration order, so this compiles only while
  // the members keep that order.
  const m::PostGoodsList order{.address = "1",    .cusUpload = "2",   .empCom = "3",       .empName = "4",
                               .empState = "5",   .empTel = "6",      .emp_id = "7",       .finishtime = "8",
                               .first = "9",      .gettime = "10",    ._id = "11",         .lat = "12",
                               .len = "13",       .lon = "14",        .name = "15",        .state = "16",
                               .tel = "17",       .time = "18",       .paystate = "19",    .cusExpnum = "20",
                               .payway = "21",    .pricesyso = "22",  .jifenStaste = std::nullopt};
  // expected counts positions in kOrderMembers. Positions 1 to 22 hold their own number as text,
  // and position 23, jifenStaste, was set absent.
  int expected = 1;
  for (const auto member : kOrderMembers) {
    if (expected == 23) {
      EXPECT_EQ(order.*member, std::nullopt) << "absent stays apart from empty";
    } else {
      EXPECT_EQ(order.*member, std::to_string(expected));
    }
    ++expected;
  }
  // A value-initialized record leaves every Text absent rather than empty.
  EXPECT_EQ(m::PostGoodsList{}.address, std::nullopt);
}

TEST(PublicShape, ACourierIsAPinOfThePlatformsMap) {
  auto courier = std::make_shared<m::XYZPointAnnotation>();
  courier->coordinate.latitude = 31.2;
  courier->coordinate.longitude = 121.5;
  courier->empName = "王师傅";
  courier->compayName = "顺丰";
  courier->empTel = "";
  // Holding the courier through a base pointer and casting back checks that the platform map can
  // store it and that the app can still reach its own fields.
  const std::shared_ptr<platform::PointAnnotation> pin = courier;
  EXPECT_EQ(pin->coordinate.latitude, 31.2);
  EXPECT_EQ(pin->coordinate.longitude, 121.5);
  EXPECT_EQ(std::dynamic_pointer_cast<m::XYZPointAnnotation>(pin)->empName, "王师傅");
  EXPECT_EQ(courier->compayName, "顺丰");
  EXPECT_EQ(courier->empTel, "");
}

TEST(PublicShape, APaymentResultIsReadThroughItsPublicValues) {
  // Text that does not match the result format gives status 0, a fixed fallback message and no
  // parsed parts.
  const m::AlixPayResult unusable(m::Text(R"({"other":1})"));
  EXPECT_EQ(unusable.statusCode, 0);
  EXPECT_EQ(unusable.statusMessage, "未知错误。");
  EXPECT_EQ(unusable.resultString, std::nullopt);
  EXPECT_EQ(unusable.signType, std::nullopt);
  EXPECT_EQ(unusable.signString, std::nullopt);

  // The status code is read from the resultStatus braces and the message from the memo braces.
  const m::AlixPayResult cancelled(m::Text("resultStatus={6001};memo={用户中途取消};result={}"));
  EXPECT_EQ(cancelled.statusCode, 6001);
  EXPECT_EQ(cancelled.statusMessage, "用户中途取消");
  // description includes the parsed code as statusCode=<n>.
  EXPECT_NE((cancelled.*kDescription)().find("statusCode=6001"), std::string::npos);
}

TEST(PublicShape, EveryOperationIsCalledThroughAPointerOfItsExactType) {
  testsupport::TestHttpServer server;
  platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
  // Each endpoint path gets a canned reply. Paths are relative to the base URL read from
  // MOVIRA_SERVER_URL.
  server.reply("cus/place.do", R"([{"wei":"31.2","jing":"121.5","name":"王师傅","tel":"139","company":"顺丰"}])");
  server.reply("cus/send.do", R"({"result":"ok","date":"k1"})");
  server.reply("exp/cusOrdAfrw.do", R"([{"id":"7"}])");
  server.reply("exp/deteord.do", R"({"result":"ok"})");
  server.reply("cus/getsend.do", R"({"result":"no"})");
  server.reply("exp/cancelOrder.do", R"({"result":"ok"})");
  server.reply("exp/orderAfrw.do", R"({"result":"ok"})");
  server.reply("pay/pay.do", R"({"result":"error"})");
  server.reply("exp/appraiseinfo.do", R"({"result":"ok"})");
  server.reply("exp/bindpayzh.do", R"({"result":"ok"})");
  server.reply("exp/CouNum.do", R"({"result":"ok"})");
  server.reply("exp/InfoOrder.do", R"({"point":"12"})");
  server.reply("cus/getcus.do", R"({"point":12})");
  server.reply("cus/checkyhversion.action", "v");

  m::BrekkoApi& api = kShared();
  // ChongZai returns a reference to one shared client, so both calls give the same address.
  EXPECT_EQ(&api, &m::BrekkoApi::ChongZai()) << "one client for the whole app";
  const Operations op;
  // aginSendAndParam, getAppVerson and getRequestDataAndType take a full URL, so the test builds
  // one from the configured base.
  const std::string base = m::ServerBaseURL();

  // The courier reply's wei, jing, name, tel and company keys become a pin. The test checks that
  // the name arrived.
  const Couriers couriers = (api.*op.getCourierInfo)("place=");
  ASSERT_TRUE(couriers && couriers->size() == 1);
  EXPECT_EQ(couriers->front()->empName, "王师傅");
  // The order reply's "id" key fills the record's _id member.
  const Orders orders = (api.*op.getUsersInvoice)(m::Text("138"));
  ASSERT_TRUE(orders && orders->size() == 1);
  EXPECT_EQ(orders->front()->_id, "7");

  // The table pairs each Json-returning call with what it should give. sendThings, getCourierGoods
  // and getDataFromjife give the whole reply object, even when the result is "no". The others give
  // only the result or point value, for example getUserjife turns {"point":12} into 12.
  const struct {
    const char* what;
    std::optional<m::Json> result, expected;
  } replies[] = {
      {"sendThings", (api.*op.sendThings)("tel=1"), m::Json{{"result", "ok"}, {"date", "k1"}}},
      {"deleteUserSingle", (api.*op.deleteUserSingle)(m::Text("7")), m::Json("ok")},
      {"getCourierGoods", (api.*op.getCourierGoods)("tel=1"), m::Json{{"result", "no"}}},
      {"aginSendAndParam", (api.*op.aginSendAndParam)(base + "exp/cancelOrder.do?", "id=7"), m::Json("ok")},
      {"BinDingAliPayID", (api.*op.BinDingAliPayID)("zhanghao=a"), m::Json("ok")},
      {"DoUpLoadCourierNumber", (api.*op.DoUpLoadCourierNumber)("CouNum=1"), m::Json("ok")},
      {"getDataFromjife", (api.*op.getDataFromjife)("phone=1"), m::Json{{"point", "12"}}},
      {"getUserjife", (api.*op.getUserjife)("tel=1"), m::Json(12)},
  };
  for (const auto& r : replies) EXPECT_EQ(r.result, r.expected) << r.what;

  EXPECT_EQ((api.*op.tradFinish)("id=7"), "ok");
  // getDataFromZhifuBao is expected to give "err", and error is the only result any reply here is
  // set to.
  EXPECT_EQ((api.*op.getDataFromZhifuBao)("id=7"), "err");
  EXPECT_EQ((api.*op.getDataFromEvalute)("id=7"), "ok");
  EXPECT_EQ((api.*op.getAppVerson)(base + "cus/checkyhversion.action"), "v");
  const auto reply = (api.*op.getRequestDataAndType)(base + "exp/orderAfrw.do?", "id=7");
  ASSERT_TRUE(reply);
  // The raw response keeps the body text unparsed and the HTTP status.
  EXPECT_EQ(reply->body, R"({"result":"ok"})");
  EXPECT_EQ(reply->statusCode, 200);
  // The fifteen calls above are 2 list calls, 8 table entries, 3 string calls and 2 raw ones. Each
  // must make exactly one request, so an extra or repeated request changes the count.
  EXPECT_EQ(server.requests().size(), 15u) << "one request per call";
}

}  // namespace
