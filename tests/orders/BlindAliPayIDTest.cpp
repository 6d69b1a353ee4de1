#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "backend/FormBody.h"
#include "orders/BlindAliPayID.h"
#include "orders/BlindAliPayIDScene.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ProgressOverlay.h"
#include "support/ScreenStack.h"
#include "support/TestHttpServer.h"

namespace movira {
namespace {

using platform::AlertView;
using platform::Interaction;
using platform::ProgressOverlay;
using testsupport::CannedReply;
using testsupport::TestHttpServer;

constexpr const char* kBindPath = "exp/bindpayzh.do";
constexpr const char* kCustomer = "13812345678";

class BlindAliPayIDTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    registerBlindAliPayIDScene(*stack.board);
  }

  void TearDown() override {
    release();
    platform::RunLoop::main().settle();
  }

  std::shared_ptr<BlindAliPayID> openPage() { return stack.push<BlindAliPayID>(kBlindAliPayIDScene); }

  // Taps OK and answers the confirmation with the button.
  static void confirm(BlindAliPayID& page, int button = 1) {
    ASSERT_TRUE(Interaction::tap(*page.view()->findByIdentifier("okButton")));
    auto alert = AlertView::topmostAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "温馨提示!");
    EXPECT_EQ(alert->message, "您确定要将该账号设置为活动返利账号吗?");
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
    alert->pressButton(button);
  }

  static bool waiting(BlindAliPayID& page) {
    auto spinner =
        std::dynamic_pointer_cast<platform::ActivityIndicatorView>(page.view()->findByIdentifier("activityView"));
    return spinner && spinner->isAnimating();
  }

  // Holds every binding's reply back until release.
  void holdReplies(const std::string& reply) {
    server.handle(kBindPath, [reply, gate = gate.get_future().share()](const testsupport::ReceivedRequest&) {
      gate.wait();
      return CannedReply{reply};
    });
  }
  void release() {
    if (!released) gate.set_value();
    released = true;
  }

  TestHttpServer server;
  std::promise<void> gate;
  bool released = false;
  testsupport::ScreenStack stack;
};

TEST_F(BlindAliPayIDTest, EveryReplyButOkIsAFailedBinding) {
  struct Case {
    const char* what;
    CannedReply reply;
    ProgressOverlay::State state;
    const char* shown;
  };
  const Case cases[] = {
      {"ok", {R"({"result":"ok"})"}, ProgressOverlay::State::Success, "绑定成功"},
      {"err", {R"({"result":"err"})"}, ProgressOverlay::State::Error, "绑定失败"},
      {"ok as a number", {R"({"result":1})"}, ProgressOverlay::State::Error, "绑定失败"},
      {"no result", {R"({"msg":"ok"})"}, ProgressOverlay::State::Error, "绑定失败"},
      {"not JSON", {"ok"}, ProgressOverlay::State::Error, "绑定失败"},
      {"empty", {""}, ProgressOverlay::State::Error, "绑定失败"},
  };
  platform::UserDefaults::standard().setObjectForKey(kCustomer, "userTel");
  auto page = openPage();
  Interaction::paste(*page->AliPayIDText, "alipay@example.com");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.reply(kBindPath, c.reply);
    confirm(*page);
    ASSERT_TRUE(platform::RunLoop::main().settle());
    EXPECT_EQ(ProgressOverlay::state(), c.state);
    EXPECT_EQ(ProgressOverlay::status(), c.shown);
    EXPECT_FALSE(waiting(*page));
    EXPECT_EQ(page->AliPayIDText->text, "alipay@example.com") << "the field keeps its text";
    ProgressOverlay::dismiss();
  }
  EXPECT_EQ(server.requests().size(), std::size(cases));
}

TEST_F(BlindAliPayIDTest, AnUnreachableBackEndIsAFailedBinding) {
  platform::Settings::set("MOVIRA_SERVER_URL", testsupport::unusedBaseUrl());
  auto page = openPage();
  Interaction::paste(*page->AliPayIDText, "alipay@example.com");
  confirm(*page);
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_EQ(ProgressOverlay::state(), ProgressOverlay::State::Error);
  EXPECT_EQ(ProgressOverlay::status(), "绑定失败");
}

// The account reaches the back end as typed, even with the form's own signs in it, untrimmed.
TEST_F(BlindAliPayIDTest, SendsTheAccountAsTypedAndTheStoredPhone) {
  const std::string account = " a&b=c+d%e 支付宝 ";
  platform::UserDefaults::standard().setObjectForKey(kCustomer, "userTel");
  server.reply(kBindPath, R"({"result":"ok"})");
  auto page = openPage();
  Interaction::paste(*page->AliPayIDText, account);
  confirm(*page);
  ASSERT_TRUE(platform::RunLoop::main().settle());

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].contentType, kFormContentType);
  EXPECT_EQ(requests[0].body, formBody({{"zhanghao", account}, {"phone", kCustomer}}));
  EXPECT_EQ(requests[0].params, (std::multimap<std::string, std::string>{{"phone", kCustomer}, {"zhanghao", account}}));
}

TEST_F(BlindAliPayIDTest, WithoutAStoredPhoneTheRequestGoesAllTheSame) {
  server.reply(kBindPath, R"({"result":"err"})");
  auto page = openPage();
  EXPECT_EQ(page->useID, std::nullopt);
  Interaction::paste(*page->AliPayIDText, "alipay@example.com");
  confirm(*page);
  ASSERT_TRUE(platform::RunLoop::main().settle());
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].body, "zhanghao=alipay%40example.com&phone=");
  EXPECT_EQ(ProgressOverlay::status(), "绑定失败");
}

TEST_F(BlindAliPayIDTest, NothingIsSentWithoutAnAccountOrAfterCancel) {
  server.reply(kBindPath, R"({"result":"ok"})");
  auto page = openPage();
  ASSERT_TRUE(Interaction::tap(*page->view()->findByIdentifier("okButton")));
  EXPECT_EQ(AlertView::topmostAlert(), nullptr);
  EXPECT_EQ(ProgressOverlay::state(), ProgressOverlay::State::Error);
  EXPECT_EQ(ProgressOverlay::status(), "请输入账号");
  ProgressOverlay::dismiss();

  Interaction::paste(*page->AliPayIDText, "alipay@example.com");
  confirm(*page, 0);
  EXPECT_FALSE(waiting(*page));
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(ProgressOverlay::state(), ProgressOverlay::State::Hidden);
}

// The busy panel does not hold the page: a second confirmation starts a binding of its own,
// and the outcome still shows when the customer has left before the reply came.
TEST_F(BlindAliPayIDTest, BindingsRunOnWhileThePageIsUsedOrLeft) {
  holdReplies(R"({"result":"ok"})");
  auto page = openPage();
  Interaction::paste(*page->AliPayIDText, "alipay@example.com");
  confirm(*page);
  EXPECT_TRUE(waiting(*page));
  const auto panel = page->view()->findByIdentifier("activityView")->superview();
  EXPECT_EQ(panel->frame, (platform::Rect{105, 229, 110, 110})) << "centred in the page";
  confirm(*page);
  ASSERT_TRUE(server.waitForRequests(2));

  ASSERT_TRUE(Interaction::swipe(*page->view(), platform::SwipeDirection::Right));
  EXPECT_EQ(stack.navigation->topViewController(), stack.root);
  release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_FALSE(waiting(*page));
  EXPECT_EQ(ProgressOverlay::status(), "绑定成功");
}

TEST_F(BlindAliPayIDTest, TheKeyboardComesUpOnAppearingAndGoesOnReturnOrATap) {
  stack.navigation->setNavigationBarHidden(true, false);
  auto page = openPage();
  EXPECT_FALSE(stack.navigation->isNavigationBarHidden());
  EXPECT_TRUE(page->AliPayIDText->isFirstResponder());
  EXPECT_TRUE(Interaction::pressReturn(*page->AliPayIDText));
  EXPECT_FALSE(page->AliPayIDText->isFirstResponder());

  ASSERT_TRUE(Interaction::tap(*page->AliPayIDText));
  EXPECT_TRUE(page->AliPayIDText->isFirstResponder());
  ASSERT_TRUE(Interaction::tap(*page->view()));
  EXPECT_FALSE(page->AliPayIDText->isFirstResponder());
}

}  // namespace
}  // namespace movira
