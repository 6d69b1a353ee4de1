#include "devserver/HttpConnection.h"

#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <exception>
#include <string>

#include "platform/foundation/Log.h"

namespace devserver {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

// What an idle connection's first read asks for; a request's rest is read by the parser.
constexpr std::size_t kFirstRead = 1024;

// The refusal for a request that could not be read; 0 when the client went or ran out of time.
int refusalFor(beast::error_code error, bool headerDone) {
  if (error == http::error::header_limit) return 431;
  if (error == http::error::body_limit) return 413;
  if (error == http::error::buffer_overflow) return headerDone ? 413 : 431;
  if (error == http::error::end_of_stream || error == http::error::partial_message) return 0;
  return error.category() == make_error_code(http::error::header_limit).category() ? 400 : 0;
}

}  // namespace

HttpConnection::HttpConnection(tcp::socket socket, HttpSite& site, const HttpLimits& limits, std::function<void()> ended)
    : socket_(std::move(socket)),
      timer_(socket_.get_executor()),
      // Room for a whole request at its bounds, never more.
      buffer_(limits.headerBytes + limits.bodyBytes),
      site_(site),
      limits_(limits),
      ended_(std::move(ended)) {}

HttpConnection::~HttpConnection() {
  beast::error_code ignored;
  socket_.close(ignored);
  ended_();
}

void HttpConnection::serve() {
  // A read that would wait returns at once instead, so what has come is parsed without waiting.
  beast::error_code ignored;
  socket_.non_blocking(true, ignored);
  timer_.expires_at(Clock::time_point::max());
  awaitRequest();
}

void HttpConnection::closeBy(Clock::time_point deadline) {
  deadline_ = deadline;
  // A later deadline is found when the timer fires: no timer work per request.
  if (timer_.expiry() <= deadline) return;
  timer_.expires_at(deadline);
  watch();
}

void HttpConnection::watch() {
  // The timer does not keep the connection: one that ended has nothing left to close.
  timer_.async_wait([weak = weak_from_this()](beast::error_code error) {
    const auto self = weak.lock();
    if (error || !self) return;
    if (Clock::now() < self->deadline_) {
      self->timer_.expires_at(self->deadline_);
      return self->watch();
    }
    // The pending read or write ends with an error, and the connection with it.
    beast::error_code ignored;
    self->socket_.close(ignored);
  });
}

void HttpConnection::awaitRequest() {
  // A request that came with the previous one is already under way.
  if (buffer_.size() > 0) return readRequest();
  closeBy(Clock::now() + limits_.idleDeadline);
  socket_.async_read_some(buffer_.prepare(kFirstRead), [self = shared_from_this()](beast::error_code error, std::size_t got) {
    if (error) return;
    self->buffer_.commit(got);
    self->readRequest();
  });
}

void HttpConnection::readRequest() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(limits_.headerBytes));
  // Also refuses a larger announced length as soon as the header is read, before its body.
  parser_->body_limit(limits_.bodyBytes);
  // One deadline for the whole request, from its first byte, however slowly it comes.
  closeBy(Clock::now() + limits_.requestDeadline);
  // Most requests arrive whole in their first read: answered now, without another turn of the threads.
  beast::error_code read;
  http::read(socket_, buffer_, *parser_, read);
  if (read != boost::asio::error::would_block) return onRequest(read);
  http::async_read(socket_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRequest(error); });
}

void HttpConnection::onRequest(beast::error_code error) {
  if (!error) return answer();
  // The rest of a refused request is never read: the connection closes after the refusal.
  if (const int status = refusalFor(error, parser_->is_header_done())) send(site_.refusal(status), 11, false);
}

void HttpConnection::answer() {
  auto request = parser_->release();
  HttpRequest asked{std::string(request.method_string()), std::string(request.target()),
                    std::string(request[http::field::host]), std::string(request[http::field::content_type]),
                    std::move(request.body())};
  HttpReply reply;
  try {
    reply = site_.answer(asked);
  } catch (const std::exception& failure) {
    platform::logLine("local back end: " + asked.method + " " + asked.target + " failed: " + failure.what());
    reply = site_.refusal(500);
  }
  send(std::move(reply), request.version(), request.keep_alive());
}

void HttpConnection::send(HttpReply reply, unsigned version, bool keepAlive) {
  response_ = {};
  response_.version(version);
  response_.result(static_cast<unsigned>(reply.status));
  response_.set(http::field::content_type, reply.contentType);
  response_.body() = std::move(reply.body);
  response_.keep_alive(keepAlive);
  response_.prepare_payload();
  // Within the request's deadline still: a client that does not take its reply is let go too.
  // Without keep-alive the connection closes as it goes.
  http::async_write(socket_, response_, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
    if (!error && keepAlive) self->awaitRequest();
  });
}

}  // namespace devserver
