// The real server under clients that hold connections or send more than any endpoint takes.
// These use real time, as slow clients do; each is bounded to a few seconds.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DevServerProcess.h"
#include "devserver/DevServer.h"

namespace devserver {
namespace {

using namespace std::chrono_literals;

// A raw connection, so a test can send a request byte by byte or stop half-way.
class RawClient {
 public:
  explicit RawClient(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const timeval bound{3, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
  }
  ~RawClient() { close(fd_); }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }
  int fd() const { return fd_; }
  // Whether the server has closed its side: nothing more to read, now.
  bool closed() {
    char byte = 0;
    const ssize_t got = recv(fd_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  }
  bool write(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
  // What comes back within 3 s.
  std::string read() {
    char bytes[4096];
    const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
  }
  // Everything until the server closes; nothing when it has not closed within 3 s of the last bytes.
  std::optional<std::string> readToClose() {
    std::string all;
    for (std::string more = read(); !more.empty(); more = read()) all += more;
    if (!closed()) return std::nullopt;
    return all;
  }

 private:
  int fd_;
  bool connected_ = false;
};

constexpr const char* kRequestHead =
    "POST /qmx_server/cus/getcus.do HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n";
// A customer's points asked whole, and the body of its answer.
const std::string kPointsRequest = std::string(kRequestHead) + "Content-Length: 15\r\n\r\ntel=13912345678";
constexpr const char* kPoints = R"({"point":0,"result":"ok"})";

// Whether the server answered on this connection: the reply's first bytes within 3 s.
bool answersPoints(RawClient& client) { return client.write(kPointsRequest) && client.read().ends_with(kPoints); }

// Up to the given number of connections, as many as connected.
std::vector<std::unique_ptr<RawClient>> connected(int port, int count) {
  std::vector<std::unique_ptr<RawClient>> clients;
  for (int i = 0; i < count; ++i) {
    auto client = std::make_unique<RawClient>(port);
    if (!client->connected()) break;
    clients.push_back(std::move(client));
  }
  return clients;
}

// Asks as the app does, on a connection of its own; answers whether the reply came within 3 s.
testing::AssertionResult answeredWithinThreeSeconds(int port) {
  httplib::Client normal("127.0.0.1", port);
  normal.set_connection_timeout(3);
  normal.set_read_timeout(3);
  const auto asked = std::chrono::steady_clock::now();
  const auto reply = normal.Post("/qmx_server/cus/getcus.do", httplib::Params{{"tel", "13912345678"}});
  if (!reply) return testing::AssertionFailure() << "no answer within 3 s";
  if (std::chrono::steady_clock::now() - asked >= 3s) return testing::AssertionFailure() << "answered after 3 s";
  if (reply->body != kPoints) return testing::AssertionFailure() << reply->body;
  return testing::AssertionSuccess();
}

// Room for a few thousand connections at both ends, in this process and the servers it starts.
void allowManyDescriptors() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

TEST(HostileClients, ANormalRequestIsAnsweredWhileSixHundredClientsTrickleTheirHeaders) {
  allowManyDescriptors();
  DevServerProcess server({"--data", ":memory:"});
  ASSERT_GT(server.port(), 0) << server.errors();
  const auto slow = connected(server.port(), 600);
  ASSERT_EQ(slow.size(), 600u);
  const std::string head = kRequestHead;
  // One header byte a second from each.
  for (std::size_t byte = 0; byte < 2; ++byte) {
    for (auto& client : slow) ASSERT_TRUE(client->write(head.substr(byte, 1)));
    std::this_thread::sleep_for(1s);
  }
  EXPECT_TRUE(answeredWithinThreeSeconds(server.port()));
  for (auto& client : slow) EXPECT_TRUE(client->write(head.substr(2, 1))) << "the slow clients keep their connections";
}

// Idle connections are let go after a short idle time here, and each comes straight back.
TEST(HostileClients, ANormalRequestIsAnsweredWhileTwoThousandIdleClientsReconnect) {
  allowManyDescriptors();
  Options options;
  options.limits.idleDeadline = 200ms;
  DevServer server(options);
  const int port = server.start();
  auto idle = connected(port, 2000);
  ASSERT_EQ(idle.size(), 2000u);
  std::atomic<bool> asking = true;
  std::atomic<int> reconnected = 0;
  std::thread reconnecting([&] {
    std::vector<pollfd> watched(idle.size());
    while (asking) {
      for (std::size_t i = 0; i < idle.size(); ++i) watched[i] = {idle[i]->fd(), POLLIN, 0};
      if (poll(watched.data(), watched.size(), 50) <= 0) continue;
      for (std::size_t i = 0; i < idle.size(); ++i) {
        if (watched[i].revents == 0) continue;
        idle[i] = std::make_unique<RawClient>(port);
        ++reconnected;
      }
    }
  });
  for (int ask = 0; ask < 4; ++ask) {
    EXPECT_TRUE(answeredWithinThreeSeconds(port)) << "request " << ask;
    std::this_thread::sleep_for(300ms);
  }
  asking = false;
  reconnecting.join();
  EXPECT_GE(reconnected, 2000) << "every idle client was let go and came back";
}

// A request under way outlasts the idle time; once answered, the kept-alive connection has the
// idle time again from its reply.
TEST(HostileClients, KeptAliveConnectionGoesItsIdleTimeAfterTheLastReply) {
  Options options;
  options.limits.idleDeadline = 300ms;
  DevServer server(options);
  RawClient client(server.start());
  ASSERT_TRUE(client.connected());
  const std::string request = "GET /qmx_server/price.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_TRUE(client.write(request.substr(0, 10)));
  std::this_thread::sleep_for(400ms);
  ASSERT_TRUE(client.write(request.substr(10)));
  const std::string reply = client.read();
  const auto replied = std::chrono::steady_clock::now();
  ASSERT_TRUE(reply.starts_with("HTTP/1.1 200 ")) << reply;
  // Whatever of the page the first read left, then nothing until the server closes.
  while (!client.read().empty()) {
  }
  const auto idle = std::chrono::steady_clock::now() - replied;
  EXPECT_GE(idle, 250ms);
  EXPECT_LT(idle, 1s);
}

// At the cap the listener takes no more connections; one that goes lets the waiting request in,
// whether its client closes it or the server lets it go at its idle time.
TEST(HostileClients, AConnectionThatGoesLetsInARequestWaitingAtTheCap) {
  const struct {
    const char* name;
    bool clientCloses;
  } cases[] = {{"a client closes", true}, {"the idle time ends", false}};
  for (const auto& c : cases) {
    Options options;
    options.limits.connections = 2;
    options.limits.idleDeadline = 1s;
    DevServer server(options);
    const int port = server.start();
    const auto began = std::chrono::steady_clock::now();
    auto idle = connected(port, 2);
    ASSERT_EQ(idle.size(), 2u) << c.name;
    // Answered, so the server holds both connections before one goes.
    for (auto& client : idle) ASSERT_TRUE(answersPoints(*client)) << c.name;
    if (c.clientCloses) idle.front().reset();
    EXPECT_TRUE(answeredWithinThreeSeconds(port)) << c.name;
    const auto waited = std::chrono::steady_clock::now() - began;
    if (c.clientCloses) {
      EXPECT_LT(waited, options.limits.idleDeadline) << c.name << ": let in by the close, not the idle time";
    } else {
      EXPECT_GE(waited, options.limits.idleDeadline) << c.name << ": the cap held until then";
    }
  }
}

// Every descriptor this process may open is taken but one, until this goes.
class AllDescriptorsButOneTaken {
 public:
  AllDescriptorsButOneTaken() {
    getrlimit(RLIMIT_NOFILE, &before_);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    // Room for those open now and one more; the gaps below are filled.
    rlimit lowered = before_;
    lowered.rlim_cur = static_cast<rlim_t>(highest) + 2;
    setrlimit(RLIMIT_NOFILE, &lowered);
    for (int fd = 0; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(fd);
    if (taken_.empty()) return;
    close(taken_.back());
    taken_.pop_back();
  }
  ~AllDescriptorsButOneTaken() {
    for (const int fd : taken_) close(fd);
    setrlimit(RLIMIT_NOFILE, &before_);
  }
  AllDescriptorsButOneTaken(const AllDescriptorsButOneTaken&) = delete;
  AllDescriptorsButOneTaken& operator=(const AllDescriptorsButOneTaken&) = delete;

 private:
  rlimit before_{};
  std::vector<int> taken_;
};

// The server shares this process's descriptors: while none is left its accepts fail, until the
// idle time frees the one it holds for another client.
TEST(HostileClients, AnAcceptThatFailsForWantOfDescriptorsIsTriedAgain) {
  Options options;
  options.limits.idleDeadline = 500ms;
  DevServer server(options);
  const int port = server.start();
  const auto began = std::chrono::steady_clock::now();
  RawClient held(port);
  ASSERT_TRUE(answersPoints(held));
  const AllDescriptorsButOneTaken descriptors;
  // Its socket takes the last descriptor; the server has none to accept it with.
  RawClient late(port);
  ASSERT_TRUE(late.connected());
  const int spare = open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_TRUE(spare < 0 && errno == EMFILE) << "a descriptor is left for the server's accept";
  EXPECT_TRUE(answersPoints(late)) << "not answered within 3 s of the idle time";
  EXPECT_GE(std::chrono::steady_clock::now() - began, options.limits.idleDeadline)
      << "answered before a descriptor was free";
}

// A client that asks to close gets its reply and then the close at once, not at the idle time.
TEST(HostileClients, ClosesRightAfterTheReplyWhenTheClientAsks) {
  const struct {
    const char* name;
    const char* request;
    const char* statusLine;
  } cases[] = {
      {"HTTP/1.1 with Connection: close",
       "GET /qmx_server/price.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 "},
      {"HTTP/1.0 without keep-alive", "GET /qmx_server/price.html HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n",
       "HTTP/1.0 200 "},
  };
  Options options;
  options.limits.idleDeadline = 1s;
  DevServer server(options);
  const int port = server.start();
  for (const auto& c : cases) {
    RawClient client(port);
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(client.write(c.request)) << c.name;
    const auto reply = client.readToClose();
    ASSERT_TRUE(reply) << c.name << ": still open";
    EXPECT_LT(std::chrono::steady_clock::now() - asked, options.limits.idleDeadline)
        << c.name << ": closed at the idle time";
    EXPECT_TRUE(reply->starts_with(c.statusLine)) << c.name << ": " << *reply;
    EXPECT_TRUE(reply->ends_with("</html>\n")) << c.name << ": the page came whole";
  }
}

// The real deadlines: an idle connection goes after 5 s, a request still arriving after 10 s
// from its first byte goes then, however steadily it trickles.
TEST(HostileClients, LetsGoOfIdleAndTricklingClientsAtTheirDeadlines) {
  DevServerProcess server({"--data", ":memory:"});
  ASSERT_GT(server.port(), 0) << server.errors();
  RawClient idle(server.port());
  RawClient trickling(server.port());
  const auto began = std::chrono::steady_clock::now();
  std::optional<std::chrono::steady_clock::duration> idleCut;
  std::optional<std::chrono::steady_clock::duration> tricklerCut;
  const std::string head = std::string(kRequestHead) + std::string(100, ' ');
  for (std::size_t byte = 0; byte < head.size() && !tricklerCut && std::chrono::steady_clock::now() - began < 13s; ++byte) {
    if (trickling.closed() || !trickling.write(head.substr(byte, 1))) tricklerCut = std::chrono::steady_clock::now() - began;
    if (!idleCut && idle.closed()) idleCut = std::chrono::steady_clock::now() - began;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(idleCut);
  EXPECT_GE(*idleCut, 5s);
  EXPECT_LT(*idleCut, 6s);
  ASSERT_TRUE(tricklerCut) << "the trickling client was never let go";
  EXPECT_GE(*tricklerCut, 10s);
  EXPECT_LT(*tricklerCut, 11s);
}

// Clients that would send far more than any request holds, each at once: the server answers
// with its refusal from the first bytes, closes, and never reads the rest.
TEST(HostileClients, RefusesOversizedRequestsAndClosesWithoutReadingThem) {
  constexpr int kClients = 8;
  constexpr std::size_t kOffered = 32 << 20;
  const std::string eightKiB(8192, 'a');
  const struct {
    const char* name;
    std::string head;  // what the server reads before it refuses
    std::string more;  // sent again and again after the refusal
    const char* status;
  } cases[] = {
      {"an announced body", std::string(kRequestHead) + "Content-Length: 209715200\r\n\r\n" + eightKiB, eightKiB,
       "HTTP/1.1 413 "},
      {"a chunked body",
       std::string(kRequestHead) + "Transfer-Encoding: chunked\r\n\r\n2000\r\n" + eightKiB + "\r\n2000\r\n",
       eightKiB + "\r\n2000\r\n", "HTTP/1.1 413 "},
      {"a header flood", std::string(kRequestHead) + "X-Fill: " + eightKiB + "\r\n", "X-Fill: " + eightKiB + "\r\n",
       "HTTP/1.1 431 "},
  };
  for (const auto& c : cases) {
    DevServerProcess server({"--data", ":memory:"});
    ASSERT_GT(server.port(), 0) << server.errors();
    const long started = server.memoryKiB("VmHWM");
    std::vector<std::thread> clients;
    std::vector<std::string> replies(kClients);
    std::vector<std::size_t> sent(kClients);
    for (int i = 0; i < kClients; ++i) {
      clients.emplace_back([&, i] {
        RawClient client(server.port());
        if (!client.write(c.head)) return;
        replies[i] = client.read();
        while (sent[i] < kOffered && client.write(c.more)) sent[i] += c.more.size();
      });
    }
    for (auto& client : clients) client.join();
    for (int i = 0; i < kClients; ++i) {
      EXPECT_TRUE(replies[i].starts_with(c.status)) << c.name << ": " << replies[i];
      EXPECT_NE(replies[i].find(R"({"msg":")"), std::string::npos) << c.name << ": " << replies[i];
      EXPECT_LT(sent[i], kOffered) << c.name << ": the connection stayed open for the rest";
    }
    EXPECT_LT(server.memoryKiB("VmHWM") - started, 64 << 10) << c.name << ": the server's peak grew beyond 64 MB";
    EXPECT_TRUE(answeredWithinThreeSeconds(server.port())) << c.name;
  }
}

// Threads that cannot be made (here each would want a 512 GB stack) stop the start
// with the reason.
TEST(HostileClients, SaysWhyWhenItCannotMakeItsThreads) {
  DevServerProcess server({"--data", ":memory:"}, [] {
    rlimit stack{};
    getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = std::min<rlim_t>(rlim_t{1} << 39, stack.rlim_max);
    setrlimit(RLIMIT_STACK, &stack);
  });
  EXPECT_EQ(server.port(), 0);
  EXPECT_EQ(server.end(SIGKILL), 1);
  EXPECT_EQ(server.errors(), "movira-devserver: cannot make the server's threads: Resource temporarily unavailable\n");
}

TEST(HostileClients, BodiesLargerThanAnyEndpointTakesAreRefusedByTheirAnnouncedLength) {
  DevServerProcess server({"--data", ":memory:"});
  ASSERT_GT(server.port(), 0) << server.errors();

  // Announced, never sent: the refusal comes at once.
  RawClient huge(server.port());
  ASSERT_TRUE(huge.write(std::string(kRequestHead) + "Content-Length: 134217728\r\n\r\n"));
  const std::string refusal = huge.read();
  EXPECT_TRUE(refusal.starts_with("HTTP/1.1 413 ")) << refusal;
  EXPECT_NE(refusal.find("Connection: close"), std::string::npos) << refusal;

  httplib::Client client("127.0.0.1", server.port());
  // Bodies that a client sends whole before reading: small enough that the refused rest does not
  // outrun the socket's buffers, where the client could lose the reply to the connection's reset.
  const struct {
    std::size_t bytes;
    const char* type;
    int status;
  } cases[] = {
      {8192, "application/x-www-form-urlencoded", 200},
      {8193, "application/x-www-form-urlencoded", 413},
      {8193, "text/plain", 413},
      {8193, "application/octet-stream", 413},
  };
  for (const auto& c : cases) {
    const std::string body = "tel=" + std::string(c.bytes - 4, '1');
    const auto reply = client.Post("/qmx_server/cus/getcus.do", body, c.type);
    ASSERT_TRUE(reply) << c.bytes << " " << c.type;
    EXPECT_EQ(reply->status, c.status) << c.bytes << " " << c.type;
  }
}

}  // namespace
}  // namespace devserver
