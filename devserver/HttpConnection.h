#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "devserver/HttpExchange.h"

namespace devserver {

// One client's connection: its requests read within their deadlines and bounds, each answered
// by the site in turn. It keeps itself alive while it waits for the client.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // ended runs once the connection has closed.
  HttpConnection(boost::asio::ip::tcp::socket socket, HttpSite& site, const HttpLimits& limits,
                 std::function<void()> ended);
  ~HttpConnection();
  HttpConnection(const HttpConnection&) = delete;
  HttpConnection& operator=(const HttpConnection&) = delete;

  void serve();

 private:
  using Clock = std::chrono::steady_clock;

  void awaitRequest();
  void readRequest();
  void onRequest(boost::beast::error_code error);
  void answer();
  void send(HttpReply reply, unsigned version, bool keepAlive);
  void closeBy(Clock::time_point deadline);
  void watch();

  boost::asio::ip::tcp::socket socket_;
  // Closes the socket at deadline_; waits for a sooner time only when deadline_ has moved closer.
  boost::asio::steady_timer timer_;
  Clock::time_point deadline_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  boost::beast::http::response<boost::beast::http::string_body> response_;
  HttpSite& site_;
  const HttpLimits& limits_;
  std::function<void()> ended_;
};

}  // namespace devserver
