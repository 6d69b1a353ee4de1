// The back end's data as kept in its file: what survives a kill, what two servers on one file
// hand out, and the files it refuses to use.
#include <gtest/gtest.h>
#include <httplib.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "DevServerProcess.h"
#include "devserver/DataFile.h"
#include "devserver/DevServer.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCustomer = "13912345678";

Json post(httplib::Client& client, const std::string& endpoint, const httplib::Params& fields) {
  const auto result = client.Post("/qmx_server/" + endpoint, fields);
  return result ? Json::parse(result->body) : Json();
}

httplib::Params sendFields(const std::string& tel = kCustomer) {
  return {{"tel", tel}, {"site", "北京市东城区 1号"}, {"coords", ";;39.915000;116.404000"}, {"version", "2.0.5"},
          {"imei", ""}, {"jiage", "平台"}, {"fangshi", "网上"}, {"expresschoice", "顺丰速运"}};
}

Json send(httplib::Client& client, const std::string& tel = kCustomer) { return post(client, "cus/send.do", sendFields(tel)); }

Json orders(httplib::Client& client, const std::string& tel = kCustomer) {
  return post(client, "exp/cusOrdAfrw.do", {{"phone", tel}});
}

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Without --data it keeps its data with the user's other data, in folders made for the owner
// only, whatever the umask; the file is the owner's alone too.
TEST(StoredData, TheDefaultDataFoldersAreTheOwnersOnlyUnderAnOpenUmask) {
  const fs::path home = freshFolder();
  const std::string keptHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  {
    const testsupport::ScopedUmask open(0);
    DevServerProcess server({});
    EXPECT_GT(server.port(), 0) << server.errors();
  }
  setenv("HOME", keptHome.c_str(), 1);
  for (const char* folder : {".local", ".local/share", ".local/share/movira"}) {
    EXPECT_EQ(testsupport::modeOf(home / folder), 0700) << folder;
  }
  EXPECT_EQ(testsupport::modeOf(home / ".local/share/movira/devserver.sqlite3"), 0600);
}

TEST(StoredData, KeepsEveryAcknowledgedSendThroughAKill) {
  const std::string file = (freshFolder() / "data.sqlite3").string();
  {
    DevServerProcess server({"--data", file});
    ASSERT_GT(server.port(), 0) << server.errors();
    httplib::Client client("127.0.0.1", server.port());
    for (int i = 0; i < 40; ++i) ASSERT_EQ(send(client)["result"], "ok") << "send " << i;
    server.end(SIGKILL);
  }
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  DevServerProcess again({"--data", file});
  ASSERT_GT(again.port(), 0) << again.errors();
  httplib::Client client("127.0.0.1", again.port());
  const Json kept = orders(client);
  ASSERT_EQ(kept.size(), 40u) << kept;
  std::set<std::string> ids;
  for (const auto& order : kept) {
    ids.insert(order["id"].get<std::string>());
    EXPECT_EQ(order["address"], "北京市东城区 1号");
  }
  EXPECT_EQ(ids.size(), 40u);

  EXPECT_EQ(send(client)["expcount"], "41");
  const Json after = orders(client);
  ASSERT_EQ(after.size(), 41u);
  EXPECT_FALSE(ids.contains(after.back()["id"].get<std::string>())) << after.back();
}

// Two servers on one file stand for two programs on one home: each send, from whichever
// client and server, gets its own order number and parcel count.
TEST(StoredData, GivesConcurrentSendsThroughTwoServersTheirOwnNumbers) {
  constexpr int kClients = 16;
  constexpr int kSendsEach = 100;
  const std::string file = (freshFolder() / "data.sqlite3").string();
  DevServer first(Options{.dataFile = file});
  DevServer second(Options{.dataFile = file});
  const int ports[] = {first.start(), second.start()};
  std::vector<std::vector<std::string>> counts(kClients);
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", ports[c % 2]);
      for (int i = 0; i < kSendsEach; ++i) counts[c].push_back(send(client, "1390000" + std::to_string(1000 + c)).value("expcount", ""));
    });
  }
  for (auto& client : clients) client.join();

  httplib::Client reader("127.0.0.1", ports[1]);
  std::set<std::string> ids;
  std::set<std::string> parcels;
  for (int c = 0; c < kClients; ++c) {
    const Json mine = orders(reader, "1390000" + std::to_string(1000 + c));
    EXPECT_EQ(mine.size(), static_cast<std::size_t>(kSendsEach)) << "client " << c;
    for (const auto& order : mine) ids.insert(order["id"].get<std::string>());
    parcels.insert(counts[c].begin(), counts[c].end());
  }
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(kClients * kSendsEach));
  EXPECT_EQ(parcels.size(), static_cast<std::size_t>(kClients * kSendsEach));
  EXPECT_FALSE(parcels.contains(""));
}

// A file that the server cannot use stops its start with the reason, and stays as it was.
TEST(StoredData, RefusesFilesItCannotUseAndLeavesThemAsTheyWere) {
  const auto withOrders = [](const std::string& file) {
    DevServer server(Options{.dataFile = file});
    httplib::Client client("127.0.0.1", server.start());
    for (int i = 0; i < 40; ++i) send(client);
  };
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* said;
  } cases[] = {
      {"damaged pages",
       [&](const std::string& file) {
         withOrders(file);
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(4096);
         for (int i = 0; i < 4096 * 4; ++i) bytes.put(static_cast<char>(0xA5 ^ i));
       },
       "is damaged ("},
      {"not a database",
       [](const std::string& file) { std::ofstream(file) << "addresses I like\n"; },
       "is damaged (file is not a database)"},
      {"a newer version",
       [&](const std::string& file) {
         withOrders(file);
         Database(file).execute("PRAGMA user_version = 2");
       },
       "comes from a newer movira (data version 2, this one knows up to 1)"},
      {"another program's",
       [](const std::string& file) { Database(file).execute("CREATE TABLE notes (text TEXT)"); },
       "is not the back end's data of movira"},
  };
  for (const auto& c : cases) {
    const std::string file = (freshFolder() / "data.sqlite3").string();
    c.make(file);
    const std::string before = contents(file);
    DevServerProcess server({"--data", file});
    EXPECT_EQ(server.end(SIGKILL), 1) << c.name;
    const std::string said = server.errors();
    EXPECT_TRUE(said.starts_with("movira-devserver: ")) << said;
    EXPECT_NE(said.find(file), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
    EXPECT_NE(said.find("it is left as it is"), std::string::npos) << c.name << ": " << said;
    EXPECT_EQ(contents(file), before) << c.name;
    EXPECT_THROW(DevServer(Options{.dataFile = file}), DataFileError) << c.name;
  }
}

// A place where the data cannot be written, as on a full or read-only disk, stops the start
// with the reason instead of an abort.
TEST(StoredData, SaysWhyWhenItCannotWriteItsData) {
  const std::string file = (freshFolder() / "data.sqlite3").string();
  // SQLite cannot make its journal beside the file: a folder holds the name.
  fs::create_directory(file + "-journal");
  DevServerProcess server({"--data", file});
  EXPECT_EQ(server.port(), 0);
  EXPECT_EQ(server.end(SIGKILL), 1);
  const std::string said = server.errors();
  EXPECT_TRUE(said.starts_with("movira-devserver: cannot write the back end's data " + file + ": ")) << said;
  EXPECT_THROW(DevServer(Options{.dataFile = file}), DataFileError);
}

// A file that SQLite can open for reading only stops the start with the reason, as one that
// it cannot use at all.
TEST(StoredData, RefusesAFileItCanOnlyRead) {
  const std::string file = (freshFolder() / "data.sqlite3").string();
  DevServer(Options{.dataFile = file});
  fs::permissions(file, fs::perms::owner_read);
  const std::string before = contents(file);
  // Run as root, the server would write the file all the same: it runs without that power.
  DevServerProcess server({"--data", file}, [] { prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0); });
  EXPECT_EQ(server.port(), 0);
  EXPECT_EQ(server.end(SIGKILL), 1);
  const std::string said = server.errors();
  EXPECT_TRUE(said.starts_with("movira-devserver: cannot write the back end's data " + file + ": Permission denied"))
      << said;
  EXPECT_EQ(contents(file), before);
}

// Under a file-size limit the write that would grow the file is refused with the app's error
// reply; reads and later requests are answered, and every acknowledged send is kept.
TEST(StoredData, RefusesWritesThatCannotGrowTheFileAndGoesOnServing) {
  const std::string file = (freshFolder() / "data.sqlite3").string();
  std::size_t acknowledged = 0;
  {
    DevServerProcess server({"--data", file}, [] {
      const rlimit bound{256 << 10, 256 << 10};
      setrlimit(RLIMIT_FSIZE, &bound);
    });
    ASSERT_GT(server.port(), 0) << server.errors();
    httplib::Client client("127.0.0.1", server.port());
    std::optional<httplib::Response> refused;
    while (!refused && acknowledged < 1000) {
      const auto reply = client.Post("/qmx_server/cus/send.do", sendFields());
      ASSERT_TRUE(reply) << "the server went after " << acknowledged << " sends: " << server.errors();
      if (reply->status == 200) {
        ++acknowledged;
      } else {
        refused = *reply;
      }
    }
    ASSERT_TRUE(refused) << "the file grew past its limit";
    EXPECT_EQ(refused->status, 500);
    EXPECT_EQ(refused->body, R"({"msg":"服务器出错","result":"err"})");
    EXPECT_FALSE(refused->has_header("EXCEPTION_WHAT"));
    EXPECT_EQ(orders(client).size(), acknowledged);
    EXPECT_EQ(post(client, "cus/getcus.do", {{"tel", kCustomer}})["result"], "ok");
    EXPECT_EQ(send(client), Json::parse(refused->body)) << "a later write is refused alike";
    EXPECT_NE(server.errors().find("local back end: POST /qmx_server/cus/send.do failed: disk I/O error"), std::string::npos)
        << "the reason is in the server's log: " << server.errors();
    server.end(SIGKILL);
  }
  DevServerProcess again({"--data", file});
  httplib::Client client("127.0.0.1", again.port());
  EXPECT_EQ(orders(client).size(), acknowledged);
}

// The help says where the data lives, how to keep nothing and how to start afresh, on one
// terminal screen.
TEST(StoredData, HelpSaysWhereTheDataLives) {
  const char* build = std::getenv("MOVIRA_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  FILE* program = popen(("'" + (fs::path(build) / "movira-devserver").string() + "' --help").c_str(), "r");
  ASSERT_NE(program, nullptr);
  std::string help;
  char chunk[512];
  while (const std::size_t got = fread(chunk, 1, sizeof chunk, program)) help.append(chunk, got);
  EXPECT_EQ(pclose(program), 0);
  EXPECT_LE(std::ranges::count(help, '\n'), 24) << help;
  for (const char* part : {"--data FILE", "~/.local/share/movira/devserver.sqlite3", "XDG_DATA_HOME", ":memory: keeps nothing",
                           "start afresh"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
  }
}

}  // namespace
}  // namespace devserver
