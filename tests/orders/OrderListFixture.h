#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/Types.h"
#include "orders/PostGoodsListCell.h"
#include "orders/SendExpress.h"
#include "orders/SendExpressScene.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "support/HeldReplies.h"
#include "support/TestHttpServer.h"

namespace movira::orderstest {

using platform::Interaction;
using testsupport::CannedReply;
using testsupport::ReceivedRequest;

inline constexpr const char* kOrdersPath = "exp/cusOrdAfrw.do";
inline constexpr const char* kPointsPath = "cus/getcus.do";
inline constexpr const char* kDeletePath = "exp/deteord.do";
inline constexpr const char* kAgainPath = "exp/againsend.do";
inline constexpr const char* kCancelPath = "exp/cancelOrder.do";
inline constexpr const char* kHandOverPath = "exp/orderAfrw.do";
inline constexpr const char* kCustomer = "13812345678";

// An order as the back end lists it: every member a text.
struct OrderRow {
  std::string id;
  std::string state = "1";
  std::string upload = "0";
  std::string paid = "0";
  std::string payway = "网上";
  std::string rated = "0";
  std::string pricesyso = "平台";
  std::string courierTel = "13900000001";

  Json json() const {
    return {{"address", "北京市东城区东长安街1号"},
            {"cusUpload", upload},
            {"empCom", "顺丰快递"},
            {"empName", "王师傅"},
            {"empState", "1"},
            {"empTel", courierTel},
            {"finishtime", ""},
            {"first", "0"},
            {"gettime", "2026-12-12 10:05:00"},
            {"id", id},
            {"lat", "39.908700"},
            {"len", "300"},
            {"lon", "116.397500"},
            {"name", ""},
            {"state", state},
            {"tel", kCustomer},
            {"time", "2026-12-12 10:00:00"},
            {"paystate", paid},
            {"cusExpnum", ""},
            {"payway", payway},
            {"pricesyso", pricesyso},
            {"comment", rated}};
  }
};

inline std::string listOf(const std::vector<OrderRow>& rows) {
  Json list = Json::array();
  for (const auto& row : rows) list.push_back(row.json());
  return list.dump();
}

// A screen a segue of the list leads to: keeps what it is handed, in order.
class DestinationStandIn : public platform::ViewController {
 public:
  void setValueForKey(const std::string& key, const std::any& value) override {
    handed.emplace_back(key, std::any_cast<Text>(value));
  }
  std::vector<std::pair<std::string, Text>> handed;
};

// The order list pushed onto a stack over a plain screen, in the key window, with the back end
// on the loopback; the four destinations are stand-ins.
class OrderListTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    registerSendExpressScene(*board);
    for (const char* scene : {kZBarScene, kEvaluateScene, kCalculerScene, kMoneyScene}) {
      board->registerScene(scene, [this, scene] {
        auto page = std::make_shared<DestinationStandIn>();
        destinations[scene].push_back(page);
        return page;
      });
    }
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }

  void TearDown() override {
    release();
    platform::RunLoop::main().settle();
    platform::AlertView::dismissAll();
  }

  static void storePhone(const std::string& phone = kCustomer) {
    platform::UserDefaults::standard().setObjectForKey(phone, "userTel");
  }

  // The back end lists these orders and points for every load.
  void serve(const std::vector<OrderRow>& rows, const std::string& points = R"({"result":"ok","point":30})") {
    server.reply(kOrdersPath, listOf(rows));
    server.reply(kPointsPath, points);
  }

  // The list as the menu opens it; returns once the load has been shown.
  std::shared_ptr<SendExpress> openList() {
    list = std::dynamic_pointer_cast<SendExpress>(board->instantiateViewControllerWithIdentifier(kSendExpressScene));
    navigation->pushViewController(list, false);
    EXPECT_TRUE(platform::RunLoop::main().settle());
    return list;
  }

  // Replies to the path wait until release.
  void holdReplies(const std::string& path, const std::string& reply) { late.hold(path, reply); }
  void release() { late.release(); }

  std::shared_ptr<PostGoodsListCell> row(int r) const {
    return std::dynamic_pointer_cast<PostGoodsListCell>(
        list->detaileView->cellForRowAtIndexPath(platform::IndexPath::forRowInSection(r, 0)));
  }
  // The order ids of the rows, top to bottom.
  std::vector<std::string> rowIds() const {
    std::vector<std::string> ids;
    for (int r = 0; r < list->detaileView->numberOfRowsInSection(0); ++r) {
      list->detaileView->scrollToRowAtIndexPath(platform::IndexPath::forRowInSection(r, 0));
      ids.push_back(row(r)->idLabel->text.value_or("(none)"));
    }
    return ids;
  }
  std::string headerText(const char* identifier) const {
    const auto label = std::dynamic_pointer_cast<platform::Label>(window->findByIdentifier(identifier));
    return label && label->text ? *label->text : "(none)";
  }

  // The row is pressed for a second, as a person holds it.
  void hold(int r) {
    ASSERT_TRUE(Interaction::longPress(*row(r), 1.0));
    platform::RunLoop::main().advance(platform::Seconds(1));
  }
  void pressAction(int r) { ASSERT_TRUE(Interaction::tap(*row(r)->ActionButton)); }

  static std::shared_ptr<platform::AlertView> topAlert() { return platform::AlertView::topmostAlert(); }
  static std::string topMessage() {
    const auto alert = topAlert();
    return alert && alert->message ? *alert->message : "(no alert)";
  }
  // The person presses the alert's button and the reply, if any, has been handled.
  static void answer(int buttonIndex) {
    topAlert()->pressButton(buttonIndex);
    platform::RunLoop::main().settle();
  }
  bool busy() const { return list->view()->findByIdentifier("activityView") != nullptr; }

  std::vector<ReceivedRequest> requestsTo(const std::string& path) const { return server.requestsTo(path); }

  testsupport::TestHttpServer server;
  testsupport::HeldReplies late{server};
  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::ViewController> menu = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::NavigationController> navigation =
      platform::NavigationController::withRootViewController(menu);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
  std::shared_ptr<SendExpress> list;
  std::map<std::string, std::vector<std::shared_ptr<DestinationStandIn>>> destinations;
};

}  // namespace movira::orderstest
