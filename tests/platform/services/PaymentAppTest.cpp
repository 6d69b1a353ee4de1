#include "platform/services/PaymentApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Url.h"
#include "platform/services/PaymentKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"

namespace platform {
namespace {

// The paying app: keeps the URLs it is opened with.
class PayingApp : public ApplicationDelegate {
 public:
  // Returning true means the URL is taken, and each call adds exactly one entry to both lists.
  bool applicationOpenURLSourceApplicationAnnotation(Application&, const std::string& url,
                                                     const std::string& sourceApplication, const Json&) override {
    opened.push_back(url);
    sources.push_back(sourceApplication);
    return true;
  }
  std::vector<std::string> opened;
  std::vector<std::string> sources;
};

// The order as the paying app signs it: the merchant's signature escaped, then its type.
constexpr const char* kOrder = R"(partner="2088"&out_trade_no="121620301512345"&total_fee="17.50")";
// The signature is "a+b/c=" percent-escaped, and the test expects the service to get it back
// unescaped.
const std::string kSigned = std::string(kOrder) + R"(&sign="a%2Bb%2Fc%3D"&sign_type="RSA")";

class PaymentAppTest : public testing::Test {
 protected:
  void SetUp() override {
    Storyboard::main()->registerScene("Plain", [] { return std::make_shared<ViewController>(); });
    Storyboard::main()->setInitialScene("Plain");
    Application::shared().launch(delegate);
  }

  // A service that takes "a+b/c=" as the merchant's signature over kOrder and signs with "S(...)".
  void setUpService() {
    // The check records every signature it is asked about and accepts only kOrder with exactly
    // "a+b/c=". The signer wraps the result text in "S(...)".
    app.setService(PaymentApp::Service{
        [this](std::string_view order, std::string_view signature) {
          checked.emplace_back(signature);
          return order == kOrder && signature == "a+b/c=";
        },
        [](std::string_view result) { return std::optional<std::string>("S(" + std::string(result) + ")"); }});
  }

  void hand(const std::string& order, PaymentKit::ResultCallback callback = nullptr) {
    PaymentKit::shared().payOrder(order, "Movira", std::move(callback));
  }

  // The JSON of the one return so far.
  Json returned() const {
    EXPECT_EQ(delegate->opened.size(), 1u);
    // On any failure this returns null, so the following comparison fails instead of the test
    // reading past the list.
    if (delegate->opened.size() != 1) return nullptr;
    const std::string prefix = "Movira://safepay/?";
    EXPECT_TRUE(delegate->opened[0].starts_with(prefix)) << delegate->opened[0];
    const auto query = percentDecode(delegate->opened[0].substr(prefix.size()));
    return query ? readJsonStrict(*query).value_or(nullptr) : nullptr;
  }

  PaymentApp& app = PaymentApp::shared();
  std::shared_ptr<PayingApp> delegate = std::make_shared<PayingApp>();
  std::vector<std::string> checked;
};

TEST_F(PaymentAppTest, AnApprovedOrderComesBackAsASuccessThatTheServiceSigned) {
  setUpService();
  hand(kSigned);
  ASSERT_TRUE(app.pending());
  EXPECT_EQ(app.pending()->order, kSigned);
  // On approval the result is the order with success="true", followed by sign_type and the
  // service's signature over that result, under ResultStatus 9000.
  app.answer(PaymentApp::Answer::Approve);
  EXPECT_FALSE(app.pending());
  EXPECT_EQ(checked, std::vector<std::string>{"a+b/c="}) << "the escaped signature is read back";
  const std::string result = std::string(kOrder) + R"(&success="true")";
  EXPECT_EQ(returned(), Json({{"memo",
                               {{"ResultStatus", "9000"},
                                {"memo", ""},
                                {"result", result + "&sign_type=\"RSA\"&sign=\"S(" + result + ")\""}}}}));
  EXPECT_EQ(delegate->sources, std::vector<std::string>{PaymentApp::kSourceApplication});
}

TEST_F(PaymentAppTest, AnOrderThatTheMerchantDidNotSignIsRefused) {
  // Each order is refused with ResultStatus 4000: the fee differs from the signed text, the
  // signature differs, the type is not RSA, the type is missing, the escape cannot be decoded, or
  // there is no signature.
  const std::string orders[] = {
      std::string(kOrder) + R"(&total_fee="0.01"&sign="a%2Bb%2Fc%3D"&sign_type="RSA")",
      std::string(kOrder) + R"(&sign="other"&sign_type="RSA")",
      std::string(kOrder) + R"(&sign="a%2Bb%2Fc%3D"&sign_type="DSA")",
      std::string(kOrder) + R"(&sign="a%2Bb%2Fc%3D")",
      std::string(kOrder) + R"(&sign="a%ZZ"&sign_type="RSA")",
      kOrder,
  };
  for (const auto& order : orders) {
    // The service and the opened list are reset on each pass so returned() sees exactly this
    // order's answer.
    setUpService();
    delegate->opened.clear();
    hand(order);
    EXPECT_NE(app.answer(PaymentApp::Answer::Approve).find("refused"), std::string::npos) << order;
    EXPECT_EQ(returned(), Json({{"memo", {{"ResultStatus", "4000"}, {"memo", "订单签名无效"}, {"result", ""}}}}))
        << order;
  }
  // Without a service there is nothing to check the signature with, so even a signed order is
  // refused.
  app.setService(std::nullopt);
  delegate->opened.clear();
  hand(kSigned);
  EXPECT_NE(app.answer(PaymentApp::Answer::Approve).find("knows no merchant key"), std::string::npos);
  EXPECT_EQ(returned()["memo"]["ResultStatus"], "4000");
}

TEST_F(PaymentAppTest, AnOrderWhoseAmountIsNoPositiveAmountIsRefusedAndNothingIsPaid) {
  int signedResults = 0;
  // This service accepts any signature, so only the amount check can refuse. The counter shows
  // that no refused order is signed.
  app.setService(PaymentApp::Service{[](std::string_view, std::string_view) { return true; },
                                     [&signedResults](std::string_view) {
                                       ++signedResults;
                                       return std::optional<std::string>("S");
                                     }});
  for (const std::string& fee : std::vector<std::string>{"0.00", "0", "-5.00", "0.001", "abc", "", "inf", "nan", "0x10",
                                                           std::string(400, '9')}) {
    delegate->opened.clear();
    hand(R"(out_trade_no="121620301512345"&total_fee=")" + fee + R"("&sign="a%2Bb%2Fc%3D"&sign_type="RSA")");
    EXPECT_NE(app.answer(PaymentApp::Answer::Approve).find("its amount is not a positive amount"), std::string::npos)
        << fee;
    EXPECT_EQ(returned(), Json({{"memo", {{"ResultStatus", "4001"}, {"memo", "订单参数错误"}, {"result", ""}}}}))
        << fee;
    EXPECT_EQ(signedResults, 0) << fee;
  }
  delegate->opened.clear();
  // The smallest fee that passes: 0.01 comes back as a success with 9000.
  hand(R"(out_trade_no="121620301512345"&total_fee="0.01"&sign="a%2Bb%2Fc%3D"&sign_type="RSA")");
  app.answer(PaymentApp::Answer::Approve);
  EXPECT_EQ(returned()["memo"]["ResultStatus"], "9000") << "one cent is an amount";
}

TEST_F(PaymentAppTest, CancelAndFailComeBackWithTheirStatus) {
  setUpService();
  hand(kSigned);
  app.answer(PaymentApp::Answer::Cancel);
  EXPECT_EQ(returned(), Json({{"memo", {{"ResultStatus", "6001"}, {"memo", "用户中途取消"}, {"result", ""}}}}));
  delegate->opened.clear();
  hand(kSigned);
  app.answer(PaymentApp::Answer::Fail);
  EXPECT_EQ(returned(), Json({{"memo", {{"ResultStatus", "4000"}, {"memo", "订单支付失败"}, {"result", ""}}}}));
  // checked stays empty, so cancel and fail return without even checking the signature.
  EXPECT_TRUE(checked.empty()) << "nothing is signed for a payment that was not made";
}

TEST_F(PaymentAppTest, OnlyTheLastPaymentWaitsAndTheEarlierOneEndsInTheKit) {
  std::vector<std::string> first, second;
  hand("first", [&](const std::string& text) { first.push_back(text); });
  // Handing a second order gives up the first: its callback gets kGivenUpResult at once, and no
  // URL is opened for it.
  hand("second", [&](const std::string& text) { second.push_back(text); });
  EXPECT_EQ(first, std::vector<std::string>{PaymentApp::kGivenUpResult});
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(app.pending()->order, "second");
  EXPECT_TRUE(delegate->opened.empty());
  app.answer(PaymentApp::Answer::Cancel);
  // After the answer nothing is pending, so answering again throws std::logic_error.
  EXPECT_THROW(app.answer(PaymentApp::Answer::Approve), std::logic_error) << "nothing waits any more";
  EXPECT_TRUE(second.empty()) << "an answered payment comes back through the URL only";
}

}  // namespace
}  // namespace platform
