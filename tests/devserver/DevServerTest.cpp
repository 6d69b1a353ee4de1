/*
 * Exercises the in-process DevServer over HTTP the way the app calls it. Backend starts a
 * DevServer on a free loopback port and wraps an httplib client with helpers for the app's form
 * posts. send creates an order and returns a key under "date", poll asks with that key until a
 * courier accepts, orders and order read a customer's list, and act posts to an order endpoint
 * with the id of kCustomer's single order. Each test builds its own Backend, and the helpers throw
 * std::runtime_error on a missing reply, which fails the test.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

constexpr const char* kCustomer = "13912345678";
// The app's ";;latitude;longitude" position text, as parsePlace reads it.
constexpr const char* kCoords = ";;39.915000;116.404000";
// Text that comes right before the courier's number in an accepted poll's message.
constexpr const char* kCallMarker = "他的电话是";

bool isTelephone(const std::string& text) {
  // Exactly 11 ASCII digits; an empty string, 12 digits or a leading "+" all fail.
  return text.size() == 11 &&
         std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// The courier's number as the app reads it out of an acceptance message.
std::string numberIn(const std::string& message) {
  const auto at = message.find(kCallMarker);
  if (at == std::string::npos) return {};
  // The size is in bytes of the UTF-8 marker; substr yields fewer than 11 bytes when the message
  // ends sooner, and a missing marker gives an empty string.
  return message.substr(at + std::string(kCallMarker).size(), 11);
}

// A started server and a client that talks to it as the app does.
class Backend {
 public:
  // Members start in declaration order (server, port, client), so start() has bound the port
  // before the client is built with it.
  explicit Backend(Options options = {})
      : server(std::move(options)), port(server.start()), client("127.0.0.1", port) {}

  httplib::Result raw(const std::string& endpoint, const std::string& body) {
    // The body goes out exactly as given, unencoded, so a test can post malformed or partial forms
    // and inspect a missing reply itself.
    return client.Post("/qmx_server/" + endpoint, body, "application/x-www-form-urlencoded");
  }

  Json post(const std::string& endpoint, const httplib::Params& fields) {
    // httplib encodes the fields; Json::parse throws if the body is not JSON.
    const auto result = client.Post("/qmx_server/" + endpoint, fields);
    if (!result) throw std::runtime_error("no reply from " + endpoint);
    return Json::parse(result->body);
  }

  Json get(const std::string& endpoint) {
    const auto result = client.Get("/qmx_server/" + endpoint);
    if (!result) throw std::runtime_error("no reply from " + endpoint);
    return Json::parse(result->body);
  }

  Json send(const std::string& tel = kCustomer, const std::string& coords = kCoords) {
    // The fields the app sends when a customer orders a pickup; the reply carries the poll key
    // under "date" and a count under "expcount".
    return post("cus/send.do", {{"tel", tel},
                                {"site", "北京市东城区 1号"},
                                {"coords", coords},
                                {"version", "2.0.5"},
                                {"imei", ""},
                                {"jiage", "平台"},
                                {"fangshi", "网上"},
                                {"expresschoice", "顺丰速运"}});
  }

  Json poll(const std::string& date, const std::string& tel = kCustomer) {
    return post("cus/getsend.do", {{"tel", tel}, {"date", date}});
  }

  // Polls until a courier accepts; returns the accepting courier's number.
  std::string awaitCourier(const std::string& date) {
    // Ten polls bound the wait, so a server set to accept later than the tenth poll makes this
    // throw.
    for (int polls = 0; polls < 10; ++polls) {
      const auto reply = poll(date);
      // Only an accepting reply says "ok"; its "msg" holds the courier's number after kCallMarker.
      if (reply["result"] == "ok") return numberIn(reply["msg"]);
    }
    throw std::runtime_error("no courier accepted");
  }

  std::string sendAndAccept() { return awaitCourier(send()["date"]); }

  Json orders(const std::string& phone = kCustomer) {
    return post("exp/cusOrdAfrw.do", {{"phone", phone}});
  }

  Json order() {
    const auto list = orders();
    // Refusing anything but one order keeps act aimed at an unambiguous id.
    if (list.size() != 1) throw std::runtime_error("expected one order, got " + list.dump());
    return list[0];
  }

  // fields is taken by value so the id is added to a copy; act always targets kCustomer's order,
  // whatever phone the fields name.
  std::string act(const std::string& endpoint, httplib::Params fields) {
    fields.emplace("id", order()["id"].get<std::string>());
    return post(endpoint, fields)["result"];
  }

  DevServer server;
  int port;
  httplib::Client client;
};

TEST(DevServer, ServesOnTheBoundLoopbackPortUntilStopped) {
  Backend backend;
  ASSERT_GT(backend.port, 0);
  EXPECT_EQ(backend.server.baseUrl(),
            "http://127.0.0.1:" + std::to_string(backend.port) + "/qmx_server/");
  // A second start on a running server throws logic_error; a second server on a port already bound
  // throws runtime_error.
  EXPECT_THROW(backend.server.start(), std::logic_error);

  DevServer rival;
  EXPECT_THROW(rival.start("127.0.0.1", backend.port), std::runtime_error);

  EXPECT_EQ(backend.send()["expcount"], "1");
  // Closing the client's connection first means the Get below must connect anew, which fails once
  // the server has stopped.
  backend.client.stop();
  backend.server.stop();
  EXPECT_FALSE(backend.client.Get("/qmx_server/price.html"));

  // A restarted server keeps what it knew.
  httplib::Client again("127.0.0.1", backend.server.start());
  const auto reply =
      again.Post("/qmx_server/exp/cusOrdAfrw.do", httplib::Params{{"phone", kCustomer}});
  ASSERT_TRUE(reply);
  EXPECT_EQ(Json::parse(reply->body).size(), 1u);
}

TEST(DevServer, SpreadsTheSameCouriersAroundTheSamePosition) {
  Backend backend;
  for (const std::string place :
       {";;39.915000;116.404000", ";;-33.868800;151.209300", ";;89.990000;-179.999000"}) {
    const auto couriers = backend.post("cus/place.do", {{"place", place}});
    ASSERT_TRUE(couriers.is_array()) << couriers;
    ASSERT_GE(couriers.size(), 3u);
    // substr(2) drops ";;" and stod stops at the next ";", so ";;-33.868800;151.209300" gives
    // -33.8688.
    const double latitude = std::stod(place.substr(2));
    for (const auto& courier : couriers) {
      // Every courier lies within 0.05 degrees of latitude; longitude is only checked to be a
      // number.
      EXPECT_LT(std::abs(courier["wei"].get<double>() - latitude), 0.05) << courier;
      EXPECT_TRUE(courier["jing"].is_number()) << courier;
      EXPECT_FALSE(courier["name"].get<std::string>().empty());
      EXPECT_FALSE(courier["company"].get<std::string>().empty());
      EXPECT_TRUE(isTelephone(courier["tel"])) << courier;
    }
    // Asking again for the same position returns an identical list.
    EXPECT_EQ(backend.post("cus/place.do", {{"place", place}}), couriers);
  }
  // Seed 7 yields a different list for the same position.
  Backend otherWorld(Options{.seed = 7});
  EXPECT_NE(otherWorld.post("cus/place.do", {{"place", kCoords}}),
            backend.post("cus/place.do", {{"place", kCoords}}));
}

TEST(DevServer, NearestCourierAcceptsOnTheConfiguredPoll) {
  for (const int acceptAfter : {1, 2, 4}) {
    Backend backend(Options{.acceptAfterPolls = acceptAfter});
    const auto nearest =
        backend.post("cus/place.do", {{"place", kCoords}})[0]["tel"].get<std::string>();
    const auto sent = backend.send();
    ASSERT_EQ(sent["result"], "ok");
    const auto date = sent["date"].get<std::string>();
    ASSERT_FALSE(date.empty());
    // With acceptAfter 4, polls 1 to 3 must not be accepted and the fourth, below, is.
    for (int poll = 1; poll < acceptAfter; ++poll) {
      EXPECT_NE(backend.poll(date)["result"], "ok") << "poll " << poll << " of " << acceptAfter;
    }
    // Keys outlive a change of the stored number, so the poll may come with another one.
    const auto accepted = backend.poll(date, "13000000000");
    ASSERT_EQ(accepted["result"], "ok") << "accept after " << acceptAfter;
    const std::string message = accepted["msg"];
    EXPECT_EQ(numberIn(message), nearest) << message;
    // The message goes on past the number with a ";".
    EXPECT_NE(message.find(';', message.find(kCallMarker)), std::string::npos) << message;
    // Once accepted, later polls repeat the same reply.
    EXPECT_EQ(backend.poll(date), accepted);
  }
}

TEST(DevServer, SendsFromManyThreadsGetTheirOwnKeyAndNumber) {
  Backend backend;
  constexpr int kThreads = 4;
  constexpr int kSendsEach = 10;
  std::vector<std::vector<Json>> replies(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread has its own client, so the 40 sends overlap on separate connections.
    threads.emplace_back([&, t] {
      httplib::Client client("127.0.0.1", backend.port);
      for (int i = 0; i < kSendsEach; ++i) {
        const auto result =
            client.Post("/qmx_server/cus/send.do",
                        "tel=1&site=a&coords=%3B%3B1.000000%3B2.000000&version=&imei=&"
                        "jiage=&fangshi=&expresschoice=",
                        "application/x-www-form-urlencoded");
        // A missing reply is kept as null Json so the check below reports it.
        replies[t].push_back(result ? Json::parse(result->body) : Json());
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::string> dates;
  std::set<std::string> counts;
  for (const auto& batch : replies) {
    for (const auto& reply : batch) {
      ASSERT_EQ(reply.value("result", ""), "ok") << reply;
      dates.insert(reply["date"].get<std::string>());
      counts.insert(reply["expcount"].get<std::string>());
    }
  }
  // Every one of the 40 sends got a distinct key.
  EXPECT_EQ(dates.size(), static_cast<std::size_t>(kThreads * kSendsEach));
  std::set<std::string> expected;
  for (int n = 1; n <= kThreads * kSendsEach; ++n) expected.insert(std::to_string(n));
  // The counts are exactly "1" to "40": no gaps and no repeats even under concurrent sends.
  EXPECT_EQ(counts, expected);
}

TEST(DevServer, OrderMovesThroughItsStatesAsTheCustomerActs) {
  Backend backend;
  const std::string date = backend.send()["date"];
  const auto fresh = backend.order();
  // A fresh order has 22 members, every one a string, numbers included.
  ASSERT_EQ(fresh.size(), 22u) << fresh;
  for (const auto& [member, value] : fresh.items()) EXPECT_TRUE(value.is_string()) << member;
  EXPECT_EQ(fresh["state"], "0");
  EXPECT_EQ(fresh["tel"], kCustomer);
  EXPECT_EQ(fresh["address"], "北京市东城区 1号");
  EXPECT_EQ(fresh["payway"], "网上");
  EXPECT_EQ(fresh["pricesyso"], "平台");
  // No courier number until a courier accepts.
  EXPECT_EQ(fresh["empTel"], "");

  const std::string courier = backend.awaitCourier(date);
  EXPECT_EQ(backend.order()["empTel"], courier);
  // The courier's points and ratings before the customer acts, compared after the steps.
  const auto before = backend.post("exp/InfoOrder.do", {{"phone", courier}});

  const struct {
    std::string endpoint;
    httplib::Params fields;
    std::string member;
    std::string from;
    std::string to;
  } steps[] = {
      {"exp/orderAfrw.do", {}, "state", "1", "2"},
      {"exp/CouNum.do", {{"CouNum", "SF1234567890"}}, "cusUpload", "0", "1"},
      {"pay/pay.do",
       {{"tradeNo", "T1"}, {"goodsName", "快递费"}, {"money", "12.00"}, {"userTel", kCustomer}},
       "paystate",
       "0",
       "1"},
      {"exp/appraiseinfo.do",
       {{"rating", "4.500000"}, {"content", "很好 & 准时"}, {"jinfen", "10"}},
       "comment",
       "0",
       "1"},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(backend.order()[step.member], step.from) << step.endpoint;
    EXPECT_EQ(backend.act(step.endpoint, step.fields), "ok") << step.endpoint;
    EXPECT_EQ(backend.order()[step.member], step.to) << step.endpoint;
  }
  EXPECT_EQ(backend.order()["cusExpnum"], "SF1234567890");

  const auto after = backend.post("exp/InfoOrder.do", {{"phone", courier}});
  // The "jinfen" of 10 in the rating adds 10 to the courier's points.
  EXPECT_EQ(after["point"], before["point"].get<int>() + 10);
  ASSERT_EQ(after["apps"].size(), before["apps"].size() + 1);
  // The rating "4.500000" reads back as the number 4.5, and the "&" in the content survives form
  // encoding.
  EXPECT_EQ(after["apps"].back(), (Json{{"rating", 4.5}, {"content", "很好 & 准时"}}));
  EXPECT_EQ(backend.post("cus/getcus.do", {{"tel", kCustomer}})["point"], 10);

  // Deleting removes the order from the customer's list.
  EXPECT_EQ(backend.act("exp/deteord.do", {}), "ok");
  EXPECT_EQ(backend.orders(), Json::array());
}

TEST(DevServer, RefusesActionsThatDoNotFitTheOrdersState) {
  // Waiting is sent but not accepted; HandedOver is accepted and then passed through
  // exp/orderAfrw.do; Rated is HandedOver plus one rating.
  enum class Stage { Waiting, HandedOver, Rated };
  const struct {
    Stage stage;
    std::string endpoint;
    httplib::Params fields;
    std::string result;
  } cases[] = {
      {Stage::Waiting, "exp/orderAfrw.do", {}, "err"},
      {Stage::Waiting, "exp/CouNum.do", {{"CouNum", "SF1"}}, "err"},
      {Stage::Waiting,
       "pay/pay.do",
       {{"tradeNo", "T"}, {"goodsName", ""}, {"money", "1"}, {"userTel", ""}},
       "error"},
      {Stage::Waiting,
       "exp/appraiseinfo.do",
       {{"rating", "5"}, {"content", ""}, {"jinfen", "10"}},
       "error"},
      {Stage::HandedOver, "exp/cancelOrder.do", {}, "err"},
      {Stage::HandedOver, "exp/againsend.do", {}, "err"},
      {Stage::HandedOver, "exp/orderAfrw.do", {}, "err"},
      {Stage::HandedOver, "exp/CouNum.do", {{"CouNum", ""}}, "err"},
      {Stage::HandedOver,
       "pay/pay.do",
       {{"tradeNo", ""}, {"goodsName", ""}, {"money", "1"}, {"userTel", ""}},
       "error"},
      {Stage::HandedOver,
       "pay/pay.do",
       {{"tradeNo", "T"}, {"goodsName", ""}, {"money", "abc"}, {"userTel", ""}},
       "error"},
      {Stage::HandedOver,
       "exp/appraiseinfo.do",
       {{"rating", "5.5"}, {"content", ""}, {"jinfen", "10"}},
       "error"},
      {Stage::HandedOver,
       "exp/appraiseinfo.do",
       {{"rating", "4"}, {"content", ""}, {"jinfen", "ten"}},
       "error"},
      {Stage::Rated,
       "exp/appraiseinfo.do",
       {{"rating", "4"}, {"content", ""}, {"jinfen", "10"}},
       "error"},
  };
  for (const auto& c : cases) {
    Backend backend;
    if (c.stage == Stage::Waiting) {
      backend.send();
    } else {
      backend.sendAndAccept();
      // The same step as the first row of the state walk, moving "state" from "1" to "2".
      backend.act("exp/orderAfrw.do", {});
    }
    if (c.stage == Stage::Rated) {
      backend.act("exp/appraiseinfo.do", {{"rating", "3"}, {"content", ""}, {"jinfen", "10"}});
    }
    const auto before = backend.order();
    EXPECT_EQ(backend.act(c.endpoint, c.fields), c.result) << c.endpoint << " " << before;
    // A refused action leaves every member of the order as it was.
    EXPECT_EQ(backend.order(), before) << c.endpoint;
  }
}

// The rating screen sends 10 points, or -20 for the lowest answers: other points leave the
// courier's balance as it was, and the order can still be rated with points the app sends.
TEST(DevServer, RefusesRatingPointsThatTheAppCannotSend) {
  // The values just past 10 and -20, the 32-bit extremes and the 64-bit maximum.
  for (const char* points : {"11", "-21", "2147483647", "-2147483648", "9223372036854775807"}) {
    Backend backend;
    const std::string courier = backend.sendAndAccept();
    backend.act("exp/orderAfrw.do", {});
    const auto before = backend.post("exp/InfoOrder.do", {{"phone", courier}});
    EXPECT_EQ(backend.act("exp/appraiseinfo.do", {{"rating", "5"}, {"content", "好"}, {"jinfen", points}}),
              "error")
        << points;
    // A refused rating changes nothing about the courier and leaves the order unrated.
    EXPECT_EQ(backend.post("exp/InfoOrder.do", {{"phone", courier}}), before) << points;
    EXPECT_EQ(backend.order()["comment"], "0") << points;

    // Points the app can send still rate the order afterwards, lowering the courier's balance by
    // 20.
    EXPECT_EQ(backend.act("exp/appraiseinfo.do", {{"rating", "5"}, {"content", "好"}, {"jinfen", "-20"}}), "ok");
    EXPECT_EQ(backend.post("exp/InfoOrder.do", {{"phone", courier}})["point"], before["point"].get<int>() - 20);
  }
}

// A payment report names money that was paid: at least one fen.
TEST(DevServer, RefusesPaymentReportsOfNoMoney) {
  const struct {
    const char* money;
    const char* result;
  } cases[] = {
      {"0", "error"}, {"0.00", "error"}, {"-5.00", "error"}, {"0.001", "error"},
      {"0.004", "error"}, {"inf", "error"}, {"0.01", "ok"}, {"755.00", "ok"},
  };
  for (const auto& c : cases) {
    Backend backend;
    backend.sendAndAccept();
    backend.act("exp/orderAfrw.do", {});
    EXPECT_EQ(backend.act("pay/pay.do", {{"tradeNo", "T1"}, {"goodsName", "快递费"}, {"money", c.money},
                                         {"userTel", kCustomer}}),
              c.result)
        << c.money;
    // paystate turns "1" only for an accepted report.
    EXPECT_EQ(backend.order()["paystate"], std::string(c.result) == "ok" ? "1" : "0") << c.money;
  }
}

TEST(DevServer, SendingAgainPassesTheOrderOnAndCancellingWithdrawsIt) {
  Backend backend;
  const auto couriers = backend.post("cus/place.do", {{"place", kCoords}});
  const auto date = backend.send()["date"].get<std::string>();
  std::set<std::string> seen;
  for (int round = 0; round < 2; ++round) {
    // Each send-again assigns a courier and sets the state to "1" without any poll.
    EXPECT_EQ(backend.act("exp/againsend.do", {}), "ok");
    const std::string courier = backend.order()["empTel"];
    EXPECT_EQ(backend.order()["state"], "1");
    EXPECT_TRUE(std::ranges::any_of(couriers, [&](const Json& c) { return c["tel"] == courier; }))
        << courier;
    // Each round hands the order to a courier not used before, always one from the place list.
    EXPECT_TRUE(seen.insert(courier).second) << "courier " << courier << " again";
    // The poll key now reports the newly assigned courier.
    EXPECT_EQ(numberIn(backend.poll(date)["msg"]), courier);
  }
  EXPECT_EQ(backend.act("exp/cancelOrder.do", {}), "ok");
  EXPECT_EQ(backend.orders(), Json::array());
  // After cancelling, the old key yields no acceptance.
  EXPECT_NE(backend.poll(date)["result"], "ok");
}

TEST(DevServer, KeepsEachCustomersOrdersAndPointsApart) {
  constexpr const char* kOther = "13700000000";
  Backend backend;
  backend.sendAndAccept();
  backend.send(kOther);
  backend.send(kOther);
  // Only kCustomer's order went through acceptance; kOther's two stay separate.
  ASSERT_EQ(backend.orders().size(), 1u);
  ASSERT_EQ(backend.orders(kOther).size(), 2u);
  for (const auto& order : backend.orders(kOther)) EXPECT_EQ(order["tel"], kOther);
  EXPECT_EQ(backend.orders(kOther)[0]["first"], "1");
  // As listed, only the first of kOther's orders has "first" at "1".
  EXPECT_EQ(backend.orders(kOther)[1]["first"], "0");

  // act works on kCustomer's order, since order() reads kCustomer's list.
  backend.act("exp/orderAfrw.do", {});
  backend.act("exp/appraiseinfo.do", {{"rating", "5"}, {"content", ""}, {"jinfen", "10"}});
  EXPECT_EQ(backend.post("cus/getcus.do", {{"tel", kCustomer}})["point"], 10);
  // The rating's points went to kCustomer only.
  EXPECT_EQ(backend.post("cus/getcus.do", {{"tel", kOther}})["point"], 0);

  EXPECT_EQ(backend.act("exp/deteord.do", {}), "ok");
  EXPECT_EQ(backend.orders(), Json::array());
  EXPECT_EQ(backend.orders(kOther).size(), 2u);
}

TEST(DevServer, VersionReplyAnnouncesTheConfiguredVersion) {
  for (const std::string version : {"2.0.5", "2.0.6"}) {
    Backend backend(Options{.version = version});
    const auto reply = backend.get("cus/checkyhversion.action");
    // The last list entry is the configured version.
    const auto& latest = reply["result"]["list"].back();
    EXPECT_EQ(latest["version"], version);
    const std::string download = latest["qiyedownUrl"];
    ASSERT_TRUE(download.starts_with(backend.server.baseUrl())) << download;
    const auto page =
        backend.client.Get("/qmx_server/" + download.substr(backend.server.baseUrl().size()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
  }
}

TEST(DevServer, ServesThePriceAndPromotionPages) {
  Backend backend;
  for (const std::string name : {"price.html", "huodong.html"}) {
    const auto page = backend.client.Get("/qmx_server/" + name);
    ASSERT_TRUE(page) << name;
    EXPECT_EQ(page->status, 200) << name;
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8") << name;
    EXPECT_NE(page->body.find("</html>"), std::string::npos) << name;
  }
}

TEST(DevServer, AnswersBadInputWithTheErrorReplyTheAppExpects) {
  const struct {
    std::string endpoint;
    std::string body;
    std::string result;
  } cases[] = {
      {"cus/place.do", "", "err"},
      {"cus/place.do", "place=39.9%3B116.4", "err"},
      {"cus/send.do", "tel=1&site=a", "err"},
      {"cus/send.do",
       "tel=&site=a&coords=%3B%3B1%3B2&version=&imei=&jiage=&fangshi=&expresschoice=", "err"},
      {"cus/send.do",
       "tel=1&site=a&coords=here&version=&imei=&jiage=&fangshi=&expresschoice=", "err"},
      {"cus/getsend.do", "tel=1", "err"},
      {"cus/getsend.do", "tel=1&date=nokey", "err"},
      {"exp/cusOrdAfrw.do", "", "err"},
      {"exp/deteord.do", "id=999999", "err"},
      {"exp/againsend.do", "", "err"},
      {"exp/cancelOrder.do", "id=", "err"},
      {"exp/orderAfrw.do", "id=x", "err"},
      {"exp/CouNum.do", "CouNum=1&id=999999", "err"},
      {"pay/pay.do", "id=999999&tradeNo=T&goodsName=g&money=1&userTel=1", "error"},
      {"pay/pay.do", "id=1001", "error"},
      {"exp/appraiseinfo.do", "id=999999&rating=5&content=&jinfen=10", "error"},
      {"exp/bindpayzh.do", "zhanghao=&phone=1", "err"},
      {"exp/bindpayzh.do", "zhanghao=a", "err"},
      {"exp/InfoOrder.do", "phone=00000000000", "err"},
      {"cus/getcus.do", "", "err"},
      {"cus/nothing.do", "a=1", "err"},
  };
  // One server for every case, so a wrongly accepted case could leave state behind for later ones.
  Backend backend;
  for (const auto& c : cases) {
    const auto reply = backend.raw(c.endpoint, c.body);
    ASSERT_TRUE(reply) << c.endpoint;
    const auto json = Json::parse(reply->body);
    EXPECT_EQ(json.value("result", ""), c.result)
        << c.endpoint << " " << c.body << " -> " << reply->body;
  }
  // Bytes that are not UTF-8 are stored and read back without breaking the reply.
  backend.raw("cus/send.do",
              "tel=1&site=%FF%FE&coords=%3B%3B1%3B2&version=&imei=&jiage=&fangshi=&expresschoice=");
  // "phone=1" matches the tel of the send just above; the earlier tel=1 sends among the cases
  // failed, so exactly one order is listed.
  const auto list = backend.raw("exp/cusOrdAfrw.do", "phone=1");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->status, 200);
  EXPECT_EQ(Json::parse(list->body).size(), 1u);
}

TEST(DevServer, RecordsFormValuesAsTheClientTypedThem) {
  Backend backend;
  // Characters that form encoding must escape ("&", "=", "+", "%", the space and non-ASCII) read
  // back unchanged from the log.
  const std::string account = "a&b=c+d%e 支付宝";
  EXPECT_EQ(
      backend.post("exp/bindpayzh.do", {{"zhanghao", account}, {"phone", kCustomer}})["result"],
      "ok");
  const auto received = backend.server.received();
  // The request log holds only this post, the first request this server saw.
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].endpoint, "exp/bindpayzh.do");
  EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(received[0].form.value("zhanghao"), account);
  EXPECT_EQ(received[0].form.value("phone"), kCustomer);
}

// Many large bodies: the log keeps the newest requests that fit its bound, never more.
TEST(DevServer, BoundsTheRequestLogByBytes) {
  // 32768 bytes, while twelve bodies of over 6 KiB each come to more than 74 KiB, so older entries
  // must be dropped.
  constexpr std::size_t kBound = 32 << 10;
  Options options;
  options.requestLogBytes = kBound;
  Backend backend(options);
  const std::string account(6 * 1024, 'a');
  for (int i = 0; i < 12; ++i) {
    // Sent as text/plain, yet the log still reads the body as form fields.
    const auto reply = backend.client.Post("/qmx_server/exp/bindpayzh.do",
                                           "phone=" + std::to_string(i) + "&zhanghao=" + account, "text/plain");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
  }
  const auto received = backend.server.received();
  std::size_t bytes = 0;
  for (const auto& request : received) bytes += request.bytes();
  EXPECT_LE(bytes, kBound);
  ASSERT_FALSE(received.empty());
  // The newest request, i = 11, is always kept.
  EXPECT_EQ(received.back().form.value("phone"), "11");
  EXPECT_GE(received.front().form.value("phone"), "10") << "only the newest are kept";

  EXPECT_GE(Options().requestLogBytes, std::size_t{1} << 20) << "the default keeps a generous amount";
  EXPECT_LE(Options().requestLogBytes, 64u << 20) << "and not much more";
}

// Every socket that serves the back end sends at once (Nagle's algorithm off), so a reply on a
// reused connection does not wait for the client's delayed acknowledgement.
TEST(DevServer, SendsWithoutDelayOnItsSockets) {
  Backend backend;
  backend.client.set_keep_alive(true);
  ASSERT_EQ(backend.send()["result"], "ok");
  int serving = 0;
  // The server runs in this process, so its sockets appear among this process's descriptors.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    // getsockname fails on descriptors that are not sockets; IPv6 and Unix sockets are skipped
    // too.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.ss_family != AF_INET) {
      continue;
    }
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    const bool isClient = getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
                          ntohs(peer.sin_port) == backend.port;
    // Kept are sockets bound to the server's port and not connected to it: the listener and each
    // accepted connection.
    if (ntohs(reinterpret_cast<sockaddr_in&>(local).sin_port) != backend.port || isClient) continue;
    int noDelay = 0;
    socklen_t size = sizeof noDelay;
    ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
    EXPECT_NE(noDelay, 0) << "socket " << fd;
    ++serving;
  }
  // Keep-alive leaves the accepted connection open, so at least two serving sockets exist.
  EXPECT_GE(serving, 2) << "the listening socket and the kept-alive connection";
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST(DevServer, TracksTheParcelsWhoseWaybillWasUploaded) {
  Backend backend;
  const auto track = [&](const std::string& waybill) {
    // The tracking query arrives outside /qmx_server/ and is answered as XML.
    const auto reply = backend.client.Get("/rest/", httplib::Params{{"key", "k"}, {"order", waybill}, {"id", "zhongtong"},
                                                                   {"ord", "asc"}, {"show", "xml"}},
                                          httplib::Headers{});
    if (!reply) throw std::runtime_error("no reply from /rest/");
    EXPECT_EQ(reply->get_header_value("Content-Type"), "text/xml; charset=utf-8");
    return reply->body;
  };
  // XML's special characters check that the waybill is escaped in the reply.
  const std::string waybill = "SF1<&>";
  // A waybill no order carries gets Status 1 with no records.
  EXPECT_NE(track(waybill).find("<Order>SF1&lt;&amp;&gt;</Order><Message>没有记录</Message><ErrCode>0</ErrCode>"
                                "<Status>1</Status>"),
            std::string::npos);

  backend.sendAndAccept();
  EXPECT_EQ(backend.act("exp/orderAfrw.do", {}), "ok");
  EXPECT_NE(track(waybill).find("<Status>1</Status>"), std::string::npos) << "no waybill uploaded yet";
  EXPECT_EQ(backend.act("exp/CouNum.do", {{"CouNum", waybill}}), "ok");
  const std::string known = track(waybill);
  // After the upload the same waybill gets Status 0 and its tracking lines.
  EXPECT_NE(known.find("<Status>0</Status>"), std::string::npos) << known;
  EXPECT_NE(known.find("快件已揽收，运单号SF1&lt;&amp;&gt;，正在运往目的地"), std::string::npos) << known;
  EXPECT_NE(known.find("已接单，电话" + backend.order()["empTel"].get<std::string>()), std::string::npos) << known;
  // Only the exact waybill matches; its prefix "SF1" is unknown.
  EXPECT_NE(track("SF1").find("<Status>1</Status>"), std::string::npos);

  const auto received = backend.server.received();
  // Tracking requests are logged with their full path and decoded query fields.
  EXPECT_EQ(received.back().endpoint, "/rest/");
  EXPECT_EQ(received.back().form.text("order"), "SF1");
}

}  // namespace
}  // namespace devserver
