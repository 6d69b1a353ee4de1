// The real server under clients that hold connections or send more than any endpoint takes.
// These use real time, as slow clients do; each is bounded to a few seconds.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DevServerProcess.h"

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
  bool write(const std::string& bytes) { return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
  // What comes back within 3 s.
  std::string read() {
    char bytes[4096];
    const ssize_t got = recv(fd_, bytes, sizeof bytes, 0);
    return got > 0 ? std::string(bytes, static_cast<std::size_t>(got)) : std::string();
  }

 private:
  int fd_;
  bool connected_ = false;
};

constexpr const char* kRequestHead =
    "POST /qmx_server/cus/getcus.do HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n";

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
  if (reply->body != R"({"point":0,"result":"ok"})") return testing::AssertionFailure() << reply->body;
  return testing::AssertionSuccess();
}

TEST(HostileClients, ANormalRequestIsAnsweredWhileThirtyClientsTrickleTheirHeaders) {
  DevServerProcess server({"--data", ":memory:"});
  ASSERT_GT(server.port(), 0) << server.errors();
  const auto slow = connected(server.port(), 30);
  ASSERT_EQ(slow.size(), 30u);
  const std::string head = kRequestHead;
  // One header byte a second from each.
  for (std::size_t byte = 0; byte < 2; ++byte) {
    for (auto& client : slow) ASSERT_TRUE(client->write(head.substr(byte, 1)));
    std::this_thread::sleep_for(1s);
  }
  EXPECT_TRUE(answeredWithinThreeSeconds(server.port()));
  for (auto& client : slow) EXPECT_TRUE(client->write(head.substr(2, 1))) << "the slow clients keep their connections";
}

TEST(HostileClients, ANormalRequestIsAnsweredWhileFiveHundredConnectionsSayNothing) {
  DevServerProcess server({"--data", ":memory:"});
  ASSERT_GT(server.port(), 0) << server.errors();
  const auto idle = connected(server.port(), 500);
  ASSERT_EQ(idle.size(), 500u);
  EXPECT_TRUE(answeredWithinThreeSeconds(server.port()));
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
