/*
 * Runs one HTTP load per connection on a tracked worker thread and hands its outcome to a delegate
 * on the main thread. start schedules a timeout timer, then either answers a GET from the shared
 * cache or starts a Load. The Load drives curl and turns the response and each body chunk into
 * Events. Each event is posted to the main run loop and reaches deliver only while the connection
 * lives. The Transfer flag is what stops the worker.
 */
#include "platform/net/UrlConnection.h"

#include <atomic>
#include <functional>
#include <variant>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "platform/net/CurlOptions.h"
#include "platform/net/UrlCache.h"

namespace platform {

struct UrlConnection::Event {
  struct Data {
    std::string bytes;
  };
  struct Finished {};
  struct Failed {
    std::string description;
  };
  std::variant<HttpUrlResponse, Data, Finished, Failed> what;
};

// What the worker shares with the connection: the word to give up.
struct UrlConnection::Transfer {
  std::atomic<bool> cancelled{false};
};

namespace {

using Event = UrlConnection::Event;

// One load on the worker thread; every event goes to the main thread for the connection.
class Load {
 public:
  Load(UrlRequest request, std::shared_ptr<UrlConnection::Transfer> transfer, std::weak_ptr<UrlConnection> connection,
       std::function<void(const std::weak_ptr<UrlConnection>&, Event)> post)
      : request_(std::move(request)),
        transfer_(std::move(transfer)),
        connection_(std::move(connection)),
        post_(std::move(post)) {}

  void run() {
    initCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!easy || !multi) return send({Event::Failed{"the connection could not be made"}});
    const auto headers = curlHeaders(request_);
    setCurlRequestOptions(easy.get(), request_, headers.get());
    curl_easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, &Load::header);
    // this comes back to the static callbacks as self; the Load lives as long as the worker's
    // lambda that owns it.
    curl_easy_setopt(easy.get(), CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, &Load::body);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, this);
    easy_ = easy.get();
    // Given up by the connection, it hears nothing more; its thread cancelled (the app quits),
    // it hears a failure.
    const CURLcode result = performUnlessCancelled(multi.get(), easy.get(), &transfer_->cancelled);
    if (transfer_->cancelled) return;
    if (result != CURLE_OK) return send({Event::Failed{curl_easy_strerror(result)}});
    // A reply with an empty body never calls body, so the response is sent here, before Finished.
    respondOnce();
    send({Event::Finished{}});
  }

 private:
  static size_t header(char* data, size_t size, size_t count, void* self) {
    auto& load = *static_cast<Load*>(self);
    const std::string_view line(data, size * count);
    // A redirect's headers are followed by the next response's status line.
    if (line.starts_with("HTTP/")) load.response_.headers.clear();
    // Lines without a colon, such as the status line and the blank line that ends the headers, add
    // no header; "Content-Type: text/html" with CR LF gives the value "text/html".
    if (const auto colon = line.find(':'); colon != std::string_view::npos) {
      auto value = line.substr(colon + 1);
      while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
      while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.remove_suffix(1);
      load.response_.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Returning fewer bytes than were given would make curl fail the transfer.
    return size * count;
  }

  static size_t body(char* data, size_t size, size_t count, void* self) {
    auto& load = *static_cast<Load*>(self);
    // Returning 0 makes curl end the transfer with a write error; run then sees the flag and sends
    // nothing.
    if (load.transfer_->cancelled) return 0;
    // By the first body chunk the final response after any redirects is known, so its status and
    // effective address are the ones reported.
    load.respondOnce();
    load.send({Event::Data{std::string(data, size * count)}});
    return size * count;
  }

  void respondOnce() {
    if (responded_) return;
    responded_ = true;
    long status = 0;
    char* url = nullptr;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
    response_.statusCode = static_cast<int>(status);
    response_.url = url ? url : request_.url;
    send({response_});
  }

  void send(Event event) { post_(connection_, std::move(event)); }

  const UrlRequest request_;
  const std::shared_ptr<UrlConnection::Transfer> transfer_;
  const std::weak_ptr<UrlConnection> connection_;
  const std::function<void(const std::weak_ptr<UrlConnection>&, Event)> post_;
  CURL* easy_ = nullptr;
  HttpUrlResponse response_;
  bool responded_ = false;
};

}  // namespace

std::shared_ptr<UrlConnection> UrlConnection::connectionWithRequest(UrlRequest request, UrlRequestCachePolicy policy,
                                                                    std::weak_ptr<UrlConnectionDelegate> delegate) {
  // The connection is shared before start runs, since start takes weak_from_this, which is empty
  // while no shared_ptr owns the object.
  std::shared_ptr<UrlConnection> connection(new UrlConnection(std::move(request), policy, std::move(delegate)));
  connection->start();
  return connection;
}

UrlConnection::UrlConnection(UrlRequest request, UrlRequestCachePolicy policy,
                             std::weak_ptr<UrlConnectionDelegate> delegate)
    : request_(std::move(request)),
      policy_(policy),
      delegate_(std::move(delegate)),
      transfer_(std::make_shared<Transfer>()) {}

UrlConnection::~UrlConnection() {
  // Stops the worker and releases the timer's action, which the run loop keeps until the timer is
  // invalidated.
  transfer_->cancelled = true;
  if (timeout_) timeout_->invalidate();
}

void UrlConnection::cancel() {
  assertMainThread();
  end();
}

void UrlConnection::end() {
  // ended_ makes deliver drop every later event, such as a timeout after the finish or data queued
  // before a cancel.
  ended_ = true;
  transfer_->cancelled = true;
  if (timeout_) timeout_->invalidate();
}

void UrlConnection::start() {
  assertMainThread();
  std::weak_ptr<UrlConnection> weak = weak_from_this();
  // The timer fires on the main run loop, so it calls deliver directly; its failure ends the
  // connection, and that stops the worker.
  timeout_ = Timer::scheduled(request_.effectiveTimeout(), false, [weak] {
    if (const auto connection = weak.lock()) connection->deliver({Event::Failed{kTimedOut}});
  });
  const auto post = [](const std::weak_ptr<UrlConnection>& target, Event event) {
    // The weak target makes an event that is still queued after the connection is gone do nothing.
    RunLoop::main().post([target, event = std::move(event)] {
      if (const auto connection = target.lock()) connection->deliver(event);
    });
  };
  if (policy_ == UrlRequestCachePolicy::ReturnCacheDataElseLoad && request_.method == "GET") {
    if (auto cached = UrlCache::shared().cachedResponseForUrl(request_.url)) {
      // A cache hit is posted, not delivered, so the delegate hears nothing before
      // connectionWithRequest returns.
      post(weak, Event{std::move(cached->response)});
      post(weak, Event{Event::Data{std::move(cached->data)}});
      post(weak, Event{Event::Finished{}});
      return;
    }
  }
  Thread::detachNew([load = std::make_shared<Load>(request_, transfer_, weak, post)] { load->run(); });
}

void UrlConnection::deliver(const Event& event) {
  if (ended_) return;
  // The delegate may let go of this connection in its callback.
  const auto self = shared_from_this();
  // When the delegate is gone the events are still processed, so the body can still be cached.
  const auto delegate = delegate_.lock();
  if (const auto* response = std::get_if<HttpUrlResponse>(&event.what)) {
    response_ = *response;
    if (delegate) delegate->connectionDidReceiveResponse(*this, *response);
  } else if (const auto* data = std::get_if<Event::Data>(&event.what)) {
    // Once the body would pass 4,194,304 bytes it stops being collected: 4,000,000 bytes held plus
    // a 300,000-byte chunk turns cacheable_ false, and it stays false.
    cacheable_ = cacheable_ && body_.size() + data->bytes.size() <= UrlCache::kMemoryCapacity;
    if (cacheable_) body_ += data->bytes;
    if (delegate) delegate->connectionDidReceiveData(*this, data->bytes);
  } else if (std::holds_alternative<Event::Finished>(event.what)) {
    // The connection is ended before the delegate is told, so a cancel made from within the
    // callback only sets the same flags again.
    end();
    // Only a GET with status 200 is offered to the cache, which still refuses a reply larger than
    // a twentieth of its capacity.
    if (cacheable_ && request_.method == "GET" && response_.statusCode == 200) {
      UrlCache::shared().storeCachedResponse(request_.url, {response_, std::move(body_)});
    }
    if (delegate) delegate->connectionDidFinishLoading(*this);
  } else if (const auto* failure = std::get_if<Event::Failed>(&event.what)) {
    end();
    if (delegate) delegate->connectionDidFailWithError(*this, failure->description);
  }
}

}  // namespace platform
