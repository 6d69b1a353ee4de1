#include "backend/BrekkoApi.h"

#include <cstddef>
#include <string_view>

#include "backend/FormBody.h"
#include "backend/ReplyMembers.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/UrlRequest.h"

namespace movira {
namespace {

using Reply = std::optional<std::string>;

// Endpoint addresses carry no parameters; everything travels in the body.
std::string endpoint(std::string_view path) { return ServerBaseURL() + std::string(path) + "?"; }

Reply post(std::string_view path, const std::string& body) {
  return BrekkoApi::ChongZai().getRequestDataAndType(endpoint(path), body);
}

// The reply read as JSON when it holds at least the operation's least number of bytes.
std::optional<Json> parsed(const Reply& reply, size_t leastLength) {
  if (!reply || reply->size() < leastLength) return std::nullopt;
  return platform::readJsonStrict(*reply);
}

// "err" when no reply came or it is empty, or when its "result" is the text "error".
std::string failureUnlessError(const Reply& reply) {
  if (!reply || reply->empty()) return "err";
  return replyTextIs(platform::readJsonStrict(*reply), "result", "error") ? "err" : "ok";
}

double coordinateMember(const Json& object, const char* name) {
  const auto it = object.find(name);
  // Single precision, as the server's couriers were always read.
  return it == object.end() ? 0.0 : static_cast<double>(platform::floatValue(*it));
}

std::shared_ptr<XYZPointAnnotation> courierFrom(const Json& element) {
  auto courier = std::make_shared<XYZPointAnnotation>();
  courier->coordinate.latitude = coordinateMember(element, "wei");
  courier->coordinate.longitude = coordinateMember(element, "jing");
  courier->empName = replyText(element, "name");
  courier->empTel = replyText(element, "tel");
  courier->compayName = replyText(element, "company");
  return courier;
}

// Reply member for each field of an order; emp_id has none and stays absent.
constexpr std::pair<const char*, Text PostGoodsList::*> kOrderMembers[] = {
    {"address", &PostGoodsList::address},       {"cusUpload", &PostGoodsList::cusUpload},
    {"empCom", &PostGoodsList::empCom},         {"empName", &PostGoodsList::empName},
    {"empState", &PostGoodsList::empState},     {"empTel", &PostGoodsList::empTel},
    {"finishtime", &PostGoodsList::finishtime}, {"first", &PostGoodsList::first},
    {"gettime", &PostGoodsList::gettime},       {"id", &PostGoodsList::_id},
    {"lat", &PostGoodsList::lat},               {"len", &PostGoodsList::len},
    {"lon", &PostGoodsList::lon},               {"name", &PostGoodsList::name},
    {"state", &PostGoodsList::state},           {"tel", &PostGoodsList::tel},
    {"time", &PostGoodsList::time},             {"paystate", &PostGoodsList::paystate},
    {"cusExpnum", &PostGoodsList::cusExpnum},   {"payway", &PostGoodsList::payway},
    {"pricesyso", &PostGoodsList::pricesyso},   {"comment", &PostGoodsList::jifenStaste},
};

std::shared_ptr<PostGoodsList> orderFrom(const Json& element) {
  auto order = std::make_shared<PostGoodsList>();
  for (const auto& [name, field] : kOrderMembers) (*order).*field = replyText(element, name);
  return order;
}

}  // namespace

std::string ServerBaseURL() {
  std::string base = platform::Settings::get("MOVIRA_SERVER_URL", "http://localhost:8080/qmx_server/");
  // Endpoint paths are appended to the base, so it must end with its folder's "/".
  if (base.back() != '/') base += '/';
  return base;
}

BrekkoApi& BrekkoApi::ChongZai() {
  static BrekkoApi api;
  return api;
}

std::optional<std::string> BrekkoApi::getRequestDataAndType(const std::string& url, const std::string& body) {
  return platform::sendSynchronousRequest(
      {.url = url, .method = "POST", .body = body, .headers = {{"Content-Type", std::string(kFormContentType)}}});
}

std::optional<std::string> BrekkoApi::getAppVerson(const std::string& url) {
  return platform::sendSynchronousRequest({.url = url});
}

std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>> BrekkoApi::getCourierInfo(const std::string& body) {
  const Reply reply = post("cus/place.do", body);
  if (!reply || reply->size() < 6) return std::nullopt;
  // Past the guard the answer is a list, empty when the reply holds no array.
  std::vector<std::shared_ptr<XYZPointAnnotation>> couriers;
  const auto json = platform::readJsonStrict(*reply);
  if (json && json->is_array()) {
    for (const auto& element : *json) {
      if (element.is_object() && !element.empty()) couriers.push_back(courierFrom(element));
    }
  }
  return couriers;
}

std::optional<std::vector<std::shared_ptr<PostGoodsList>>> BrekkoApi::getUsersInvoice(const Text& phone) {
  const auto json = parsed(post("exp/cusOrdAfrw.do", formBody({{"phone", phone}})), 1);
  if (!json || json->empty()) return std::nullopt;
  std::vector<std::shared_ptr<PostGoodsList>> orders;
  // The walk stops at the first element that is no order; a non-empty object has none.
  if (json->is_array()) {
    for (const auto& element : *json) {
      if (!element.is_object()) break;
      orders.push_back(orderFrom(element));
    }
  }
  return orders;
}

std::optional<Json> BrekkoApi::sendThings(const std::string& body) { return parsed(post("cus/send.do", body), 6); }

std::optional<Json> BrekkoApi::deleteUserSingle(const Text& orderId) {
  return replyMember(parsed(post("exp/deteord.do", formBody({{"id", orderId}})), 6), "result");
}

std::optional<Json> BrekkoApi::getCourierGoods(const std::string& body) {
  return parsed(post("cus/getsend.do", body), 6);
}

std::optional<Json> BrekkoApi::aginSendAndParam(const std::string& url, const std::string& body) {
  return replyMember(parsed(getRequestDataAndType(url, body), 3), "result");
}

std::string BrekkoApi::tradFinish(const std::string& body) {
  return replyTextIs(parsed(post("exp/orderAfrw.do", body), 1), "result", "ok") ? "ok" : "err";
}

std::string BrekkoApi::getDataFromZhifuBao(const std::string& body) {
  return failureUnlessError(post("pay/pay.do", body));
}

std::string BrekkoApi::getDataFromEvalute(const std::string& body) {
  return failureUnlessError(post("exp/appraiseinfo.do", body));
}

std::optional<Json> BrekkoApi::BinDingAliPayID(const std::string& body) {
  return replyMember(parsed(post("exp/bindpayzh.do", body), 1), "result");
}

std::optional<Json> BrekkoApi::DoUpLoadCourierNumber(const std::string& body) {
  return replyMember(parsed(post("exp/CouNum.do", body), 1), "result");
}

std::optional<Json> BrekkoApi::getDataFromjife(const std::string& body) {
  return parsed(post("exp/InfoOrder.do", body), 6);
}

std::optional<Json> BrekkoApi::getUserjife(const std::string& body) {
  return replyMember(parsed(post("cus/getcus.do", body), 6), "point");
}

}  // namespace movira
