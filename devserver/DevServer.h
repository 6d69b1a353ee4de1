#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Options.h"
#include "devserver/RequestLog.h"
#include "devserver/ShippingService.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The local back end: every endpoint of the app's back end and its web pages under
// "/qmx_server/", served on a thread of its own from the data file that the options name.
class DevServer {
 public:
  // Opens the data file; throws DataFileError when it cannot be used.
  explicit DevServer(Options options = {});
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds and starts serving; port 0 takes a free port. Returns the bound port. Throws
  // std::runtime_error when the address cannot be bound, std::logic_error when running.
  int start(const std::string& host = "127.0.0.1", int port = 0);
  // Stops serving and waits for the serving thread; the state is kept for a later start.
  void stop();

  // "http://HOST:PORT/qmx_server/" (a wildcard host is reached through loopback).
  std::string baseUrl() const;

  std::vector<ReceivedRequest> received() const { return log_.all(); }

 private:
  void respond(const httplib::Request& request, httplib::Response& response);

  RequestLog log_;
  ShippingService service_;
  std::mutex lifecycle_;  // serialises start and stop
  std::unique_ptr<httplib::Server> server_;
  std::thread serving_;
  mutable std::mutex address_;
  std::string host_ = "127.0.0.1";
  int port_ = 0;
};

}  // namespace devserver
