#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "devserver/HttpExchange.h"
#include "devserver/HttpServer.h"
#include "devserver/Options.h"
#include "devserver/RequestLog.h"
#include "devserver/ShippingService.h"

namespace devserver {

// The local back end: every endpoint of the app's back end and its web pages under
// "/qmx_server/", served on threads of its own from the data file that the options name.
class DevServer : private HttpSite {
 public:
  // Opens the data file; throws DataFileError when it cannot be used.
  explicit DevServer(Options options = {});
  ~DevServer() override;
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds and starts serving; port 0 takes a free port. Returns the bound port. Throws
  // std::runtime_error when the address cannot be bound, ServingThreadsError when the threads
  // cannot be made, std::logic_error when running.
  int start(const std::string& host = "127.0.0.1", int port = 0);
  // Stops serving and closes every connection; the state is kept for a later start.
  void stop();

  // "http://HOST:PORT/qmx_server/" (a wildcard host is reached through loopback).
  std::string baseUrl() const;

  std::vector<ReceivedRequest> received() const { return log_.all(); }

 private:
  HttpReply answer(const HttpRequest& request) override;
  HttpReply refusal(int status) const override;
  HttpReply backEnd(const HttpRequest& request, const std::string& endpoint);

  RequestLog log_;
  ShippingService service_;
  std::mutex lifecycle_;  // serialises start and stop
  HttpServer server_;
  mutable std::mutex address_;
  std::string host_ = "127.0.0.1";
  int port_ = 0;
};

}  // namespace devserver
