/*
 * Routes the local back end's HTTP requests. answer sends a GET on the exact tracking path to
 * ShippingService::track, which answers as XML. It passes a GET or POST under the base path to
 * backEnd. There, POST endpoints are looked up in a fixed table of ShippingService members that
 * each take the parsed form, and a GET serves the version check or a page. Every routed request is
 * recorded in the log before it is answered. start and stop share one mutex, and the bound host
 * and port sit under another, so baseUrl can read them from any thread.
 */
#include "devserver/DevServer.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>

#include "devserver/Pages.h"

namespace devserver {
namespace {

constexpr std::string_view kBasePath = "/qmx_server/";
constexpr std::string_view kVersionEndpoint = "cus/checkyhversion.action";
constexpr std::string_view kDownloadPage = "download.html";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kHtmlType = "text/html; charset=utf-8";
constexpr const char* kXmlType = "text/xml; charset=utf-8";
// The tracking service's path, beside the back end's.
constexpr std::string_view kTrackingPath = "/rest/";

using Action = Json (ShippingService::*)(const FormFields&);

// Built once on first use; the transparent std::less<> lets backEnd look up its std::string
// endpoint without making a string_view key.
const std::map<std::string_view, Action, std::less<>>& formEndpoints() {
  static const std::map<std::string_view, Action, std::less<>> endpoints = {
      {"cus/place.do", &ShippingService::couriersAround},
      {"cus/send.do", &ShippingService::send},
      {"cus/getsend.do", &ShippingService::pollSend},
      {"exp/cusOrdAfrw.do", &ShippingService::orders},
      {"exp/deteord.do", &ShippingService::deleteOrder},
      {"exp/againsend.do", &ShippingService::sendAgain},
      {"exp/cancelOrder.do", &ShippingService::cancel},
      {"exp/orderAfrw.do", &ShippingService::confirmHandOver},
      {"exp/CouNum.do", &ShippingService::uploadWaybill},
      {"pay/pay.do", &ShippingService::pay},
      {"exp/appraiseinfo.do", &ShippingService::rate},
      {"exp/bindpayzh.do", &ShippingService::bindAccount},
      {"exp/InfoOrder.do", &ShippingService::courierInfo},
      {"cus/getcus.do", &ShippingService::customerPoints},
  };
  return endpoints;
}

// Compact output (indent -1) with non-ASCII text left as UTF-8; invalid bytes are replaced instead
// of throwing.
HttpReply reply(const Json& json, int status = 200) {
  // Bytes that are not UTF-8 (a client's bad form value) must not make the reply fail.
  return {status, kJsonType, json.dump(-1, ' ', false, Json::error_handler_t::replace)};
}

// The error reply that the app reads as failure, in its words; never the server's own reason.
HttpReply error(int status, const char* message) { return reply({{"result", "err"}, {"msg", message}}, status); }

// Wildcard hosts are reached through loopback, and IPv6 literals get brackets, so "fe80::1"
// becomes "[fe80::1]".
std::string urlHost(const std::string& host) {
  if (host.empty() || host == "0.0.0.0") return "127.0.0.1";
  if (host == "::") return "[::1]";
  if (host.find(':') != std::string::npos) return "[" + host + "]";
  return host;
}

}  // namespace

DevServer::DevServer(Options options)
    : log_(options.requestLogBytes), service_(options), server_(*this, options.limits) {}

DevServer::~DevServer() { stop(); }

int DevServer::start(const std::string& host, int port) {
  std::lock_guard lifecycle(lifecycle_);
  // Checked under lifecycle_, so two concurrent starts cannot both pass.
  if (server_.running()) throw std::logic_error("the server is already running");
  const int bound = server_.start(host, port);
  // The address lock is taken only after binding, so baseUrl never waits on server_.start.
  std::lock_guard address(address_);
  host_ = host;
  port_ = bound;
  return bound;
}

void DevServer::stop() {
  std::lock_guard lifecycle(lifecycle_);
  server_.stop();
}

std::string DevServer::baseUrl() const {
  std::lock_guard address(address_);
  return "http://" + urlHost(host_) + ":" + std::to_string(port_) + std::string(kBasePath);
}

HttpReply DevServer::answer(const HttpRequest& request) {
  const auto query = request.target.find('?');
  const std::string path = request.target.substr(0, query);
  // Matched exactly, so "/rest/x" is answered with 404.
  if (request.method == "GET" && path == kTrackingPath) {
    // The query is read like a form: "/rest/?order=5&id=7" gives order "5" and id "7", and an
    // absent key gives empty text.
    const FormFields asked = FormFields::parse(query == std::string::npos ? "" : request.target.substr(query + 1));
    log_.record({request.method, path, "", "", asked});
    return {200, kXmlType, service_.track(asked.text("order"), asked.text("id"))};
  }
  // Any other method, or a path outside the base, gets the 404 error reply.
  if ((request.method == "GET" || request.method == "POST") && path.starts_with(kBasePath)) {
    return backEnd(request, path.substr(kBasePath.size()));
  }
  return error(404, "没有这个接口");
}

HttpReply DevServer::backEnd(const HttpRequest& request, const std::string& endpoint) {
  const FormFields form = FormFields::parse(request.body);
  log_.record({request.method, endpoint, request.contentType, request.body, form});
  if (request.method == "POST") {
    // A POST to an endpoint missing from the table, or a GET to a form endpoint that is not a
    // page, falls through to 404.
    if (const auto action = formEndpoints().find(endpoint); action != formEndpoints().end()) {
      return reply((service_.*(action->second))(form));
    }
  } else if (endpoint == kVersionEndpoint) {
    // The download page is named by the address the client used to reach us.
    const std::string origin = request.host.empty() ? std::string() : "http://" + request.host;
    return reply(service_.version(origin + std::string(kBasePath) + std::string(kDownloadPage)));
  } else if (const auto html = page(endpoint)) {
    return {200, kHtmlType, std::string(*html)};
  }
  return error(404, "没有这个接口");
}

// Each status except 413, 431 and 400, including 500, gets the general failure message.
HttpReply DevServer::refusal(int status) const {
  switch (status) {
    case 413:
      return error(status, "请求过大");
    case 431:
      return error(status, "请求头过大");
    case 400:
      return error(status, "请求有误");
    default:
      return error(status, "服务器出错");
  }
}

}  // namespace devserver
