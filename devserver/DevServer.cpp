#include "devserver/DevServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>

#include "devserver/Pages.h"
#include "devserver/WorkerPool.h"

namespace devserver {
namespace {

constexpr std::string_view kBasePath = "/qmx_server/";
constexpr std::string_view kVersionEndpoint = "cus/checkyhversion.action";
constexpr std::string_view kDownloadPage = "download.html";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kHtmlType = "text/html; charset=utf-8";
constexpr const char* kXmlType = "text/xml; charset=utf-8";
// The tracking service's path, beside the back end's.
constexpr const char* kTrackingPath = "/rest/";
// Idle kept-alive connections hold up stop() for at most this long.
constexpr time_t kKeepAliveSeconds = 1;
// A client that stalls mid-request holds its worker this long per stall, then is let go.
constexpr time_t kReadSeconds = 5;
constexpr time_t kWriteSeconds = 5;
// Connections served at once, enough that dozens of clients trickling their headers, or
// hundreds that connect and say nothing (each let go after the keep-alive time-out), leave
// workers for everyone else; and connections taken that may wait for a worker. Workers are
// started as connections need them, so that a start costs none.
constexpr std::size_t kWorkers = 256;
constexpr std::size_t kWaitingConnections = 256;
// The largest body that any endpoint takes: a form as the app sends it. Larger ones are
// refused from their announced length, before a byte of them is read.
constexpr std::size_t kLargestBody = 8192;

using Action = Json (ShippingService::*)(const FormFields&);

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

void reply(httplib::Response& response, const Json& json) {
  // Bytes that are not UTF-8 (a client's bad form value) must not make the reply fail.
  response.set_content(json.dump(-1, ' ', false, Json::error_handler_t::replace), kJsonType);
}

std::string urlHost(const std::string& host) {
  if (host.empty() || host == "0.0.0.0") return "127.0.0.1";
  if (host == "::") return "[::1]";
  if (host.find(':') != std::string::npos) return "[" + host + "]";
  return host;
}

}  // namespace

DevServer::DevServer(Options options) : log_(options.requestLogBytes), service_(std::move(options)) {}

DevServer::~DevServer() { stop(); }

int DevServer::start(const std::string& host, int port) {
  std::lock_guard lifecycle(lifecycle_);
  if (server_) throw std::logic_error("the server is already running");
  auto server = std::make_unique<httplib::Server>();
  server->set_keep_alive_timeout(kKeepAliveSeconds);
  server->set_read_timeout(kReadSeconds);
  server->set_write_timeout(kWriteSeconds);
  server->new_task_queue = [] { return new WorkerPool(kWorkers, kWaitingConnections); };
  // A body without an announced length is cut off at the same bound while it is read.
  server->set_payload_max_length(kLargestBody);
  server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (request.get_header_value<std::uint64_t>("Content-Length") <= kLargestBody) return httplib::Server::HandlerResponse::Unhandled;
    response.status = 413;
    // The body that was not read must not be taken for the next request.
    response.set_header("Connection", "close");
    reply(response, {{"result", "err"}, {"msg", "请求过大"}});
    return httplib::Server::HandlerResponse::Handled;
  });
  // A reply must not wait for the client's delayed acknowledgement of the previous one.
  server->set_tcp_nodelay(true);
  // Without SO_REUSEPORT (httplib's default), so a second server on a taken port fails
  // instead of silently sharing its connections.
  auto listening = std::make_shared<int>(-1);
  server->set_socket_options([listening](int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    *listening = socket;
  });
  const std::string pattern = std::string(kBasePath) + "(.*)";
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    respond(request, response);
  };
  server->Get(pattern, handler);
  server->Post(pattern, handler);
  server->Get(kTrackingPath, [this](const httplib::Request& request, httplib::Response& response) {
    const auto query = request.target.find('?');
    log_.record({request.method, kTrackingPath, "", "",
                 FormFields::parse(query == std::string::npos ? "" : request.target.substr(query + 1))});
    response.set_content(service_.track(request.get_param_value("order"), request.get_param_value("id")), kXmlType);
  });
  const int bound =
      port == 0 ? server->bind_to_any_port(host) : (server->bind_to_port(host, port) ? port : -1);
  if (bound < 0) {
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
  }
  // httplib listens with a backlog of 5: a burst of clients connecting at once would find
  // their connections dropped before the accept loop reached them.
  ::listen(*listening, SOMAXCONN);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  serving_ = std::thread([s = server.get(), finished] {
    s->listen_after_bind();
    *finished = true;
  });
  // A stop() that comes before the accept loop has begun would be ignored by the server.
  while (!server->is_running() && !*finished) std::this_thread::yield();
  server_ = std::move(server);
  std::lock_guard address(address_);
  host_ = host;
  port_ = bound;
  return bound;
}

void DevServer::stop() {
  std::lock_guard lifecycle(lifecycle_);
  if (!server_) return;
  server_->stop();
  serving_.join();
  server_.reset();
}

std::string DevServer::baseUrl() const {
  std::lock_guard address(address_);
  return "http://" + urlHost(host_) + ":" + std::to_string(port_) + std::string(kBasePath);
}

void DevServer::respond(const httplib::Request& request, httplib::Response& response) {
  const std::string endpoint = request.matches[1];
  const FormFields form = FormFields::parse(request.body);
  log_.record(
      {request.method, endpoint, request.get_header_value("Content-Type"), request.body, form});
  if (request.method == "POST") {
    if (const auto action = formEndpoints().find(endpoint); action != formEndpoints().end()) {
      return reply(response, (service_.*(action->second))(form));
    }
  } else if (endpoint == kVersionEndpoint) {
    // The download page is named by the address the client used to reach us.
    const std::string origin =
        request.has_header("Host") ? "http://" + request.get_header_value("Host") : std::string();
    return reply(response,
                 service_.version(origin + std::string(kBasePath) + std::string(kDownloadPage)));
  } else if (const auto html = page(endpoint)) {
    return response.set_content(std::string(*html), kHtmlType);
  }
  response.status = 404;
  reply(response, {{"result", "err"}, {"msg", "没有这个接口"}});
}

}  // namespace devserver
