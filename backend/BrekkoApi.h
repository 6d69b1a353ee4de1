#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/PostGoodsList.h"
#include "backend/Types.h"
#include "backend/XYZPointAnnotation.h"
#include "platform/net/UrlRequest.h"

namespace movira {

inline constexpr const char* kServerUrlSetting = "MOVIRA_SERVER_URL";

// The back end's base address: the setting MOVIRA_SERVER_URL, read at every call, by default
// "http://localhost:8080/qmx_server/".
std::string ServerBaseURL();

// The one client of the back end. Every endpoint operation posts a form body, blocks the
// calling thread until the reply came or the request failed, and never raises: a failed or too
// short reply gives nothing (or "err" for the operations that answer "ok" or "err"). Holds no
// state, so any thread may call it at any time.
class BrekkoApi {
 public:
  static BrekkoApi& ChongZai();

  std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>> getCourierInfo(const std::string& body);
  std::optional<Json> sendThings(const std::string& body);
  std::optional<std::vector<std::shared_ptr<PostGoodsList>>> getUsersInvoice(const Text& phone);
  std::optional<Json> deleteUserSingle(const Text& orderId);  // the reply's "result"
  std::optional<Json> getCourierGoods(const std::string& body);
  std::optional<Json> aginSendAndParam(const std::string& url, const std::string& body);
  std::string tradFinish(const std::string& body);           // "ok" or "err"
  // "ok" or "err"; an HTTP error status is "err" whatever the body.
  std::string getDataFromZhifuBao(const std::string& body);
  std::string getDataFromEvalute(const std::string& body);
  std::optional<Json> BinDingAliPayID(const std::string& body);
  std::optional<Json> DoUpLoadCourierNumber(const std::string& body);
  std::optional<Json> getDataFromjife(const std::string& body);
  std::optional<Json> getUserjife(const std::string& body);         // the reply's "point"
  std::optional<std::string> getAppVerson(const std::string& url);  // raw reply bytes
  // The POST under every operation: the reply's bytes with its HTTP status, or nothing when no
  // response came.
  std::optional<platform::UrlResponse> getRequestDataAndType(const std::string& url, const std::string& body);

 private:
  BrekkoApi() = default;
};

}  // namespace movira
