#include "backend/BrekkoApi.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <variant>

#include "backend/FormBody.h"
#include "backend/ReplyMembers.h"
#include "backend/ReplyRecords.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/net/UrlRequest.h"

namespace movira {
namespace {

using Reply = std::optional<platform::UrlResponse>;

// Endpoint addresses carry no parameters; everything travels in the body.
std::string endpoint(std::string_view path) { return ServerBaseURL() + std::string(path) + "?"; }

Reply post(std::string_view path, const std::string& body) {
  return BrekkoApi::ChongZai().getRequestDataAndType(endpoint(path), body);
}

// The reply read as JSON when it holds at least the operation's least number of bytes.
std::optional<Json> parsed(const Reply& reply, size_t leastLength) {
  if (!reply || reply->body.size() < leastLength) return std::nullopt;
  return platform::readJsonStrict(reply->body);
}

// "err" when no reply came or it is empty, when it came with an HTTP error status (an error
// page says nothing was kept, whatever it holds), or when its "result" is the text "error".
std::string failureUnlessError(const Reply& reply) {
  if (!reply || reply->body.empty() || reply->statusCode >= 400) return "err";
  return replyTextIs(platform::readJsonStrict(reply->body), "result", "error") ? "err" : "ok";
}

}  // namespace

std::string ServerBaseURL() {
  std::string base = platform::Settings::get(kServerUrlSetting, "http://localhost:8080/qmx_server/");
  // Endpoint paths are appended to the base, so it must end with its folder's "/".
  if (base.back() != '/') base += '/';
  return base;
}

BrekkoApi& BrekkoApi::ChongZai() {
  static BrekkoApi api;
  return api;
}

std::optional<platform::UrlResponse> BrekkoApi::getRequestDataAndType(const std::string& url,
                                                                     const std::string& body) {
  auto loaded = platform::loadSynchronously(
      {.url = url, .method = "POST", .body = body, .headers = {{"Content-Type", std::string(kFormContentType)}}});
  if (auto* response = std::get_if<platform::UrlResponse>(&loaded)) return std::move(*response);
  return std::nullopt;
}

std::optional<std::string> BrekkoApi::getAppVerson(const std::string& url) {
  return platform::sendSynchronousRequest({.url = url});
}

std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>> BrekkoApi::getCourierInfo(const std::string& body) {
  const Reply reply = post("cus/place.do", body);
  if (!reply || reply->body.size() < 6) return std::nullopt;
  // Past the guard the answer is a list, empty when the reply holds no array.
  return couriersFromReply(reply->body);
}

std::optional<std::vector<std::shared_ptr<PostGoodsList>>> BrekkoApi::getUsersInvoice(const Text& phone) {
  const Reply reply = post("exp/cusOrdAfrw.do", formBody({{"phone", phone}}));
  if (!reply || reply->body.empty()) return std::nullopt;
  return ordersFromReply(reply->body);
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
