#include "orders/AlixPayOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backend/PaymentSignature.h"
#include "backend/RsaKey.h"
#include "backend/RsaSha1Verifier.h"
#include "orders/MoneyViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/services/PaymentKit.h"

namespace movira {
namespace {

TEST(AlixPayOrderTest, WritesEveryPairInOrderWithTheDefaults) {
  platform::Settings::set(kAlipayReturnUrlSetting, "https://m.movira.example");
  AlixPayOrder order;
  order.partner = "2088101568358171";
  order.seller = "pay@movira.example";
  order.tradeNO = "121620301512345";
  order.productName = "快递费";
  order.productDescription = "快递返现活动！";
  order.amount = "17.50";
  order.notifyURL = "http%3A%2F%2Fnotify.movira.example%2Fpay";
  order.appName = "Movira";
  order.bizType = "trade";
  EXPECT_EQ(order.description(),
            R"(partner="2088101568358171"&seller_id="pay@movira.example"&out_trade_no="121620301512345")"
            R"(&subject="快递费"&body="快递返现活动！"&total_fee="17.50")"
            R"(&notify_url="http%3A%2F%2Fnotify.movira.example%2Fpay"&service="mobile.securitypay.pay")"
            R"(&_input_charset="utf-8"&payment_type="1"&return_url="https://m.movira.example")"
            R"(&it_b_pay="1d"&show_url="https://m.movira.example")");
}

TEST(AlixPayOrderTest, UnsetFieldsStillWriteTheirPairs) {
  AlixPayOrder order;
  EXPECT_EQ(order.description(),
            R"(partner=""&seller_id=""&out_trade_no=""&subject=""&body=""&total_fee=""&notify_url="")"
            R"(&service="mobile.securitypay.pay"&_input_charset="utf-8"&payment_type="1"&return_url="")"
            R"(&it_b_pay="1d"&show_url="")");
  order.serviceName = "";
  order.amount = "a\"&b";
  EXPECT_NE(order.description().find(R"(&total_fee="a"&b"&)"), std::string::npos) << "values go as they are";
  EXPECT_NE(order.description().find(R"(&service=""&)"), std::string::npos) << "an empty value is no unset one";
  EXPECT_TRUE(order.extraParams().empty());
}

TEST(AlixPayOrderTest, ReadsTheValueOfOnePair) {
  const std::string text = R"(partner="1"&seller_id="s"&out_trade_no="T1"&success="true")";
  EXPECT_EQ(platform::valueInOrder(text, "out_trade_no"), "T1");
  EXPECT_EQ(platform::valueInOrder(text, "partner"), "1");
  EXPECT_EQ(platform::valueInOrder(text, "id"), std::nullopt) << "seller_id is not id";
  EXPECT_EQ(platform::valueInOrder(text, "trade_no"), std::nullopt);
  EXPECT_EQ(platform::valueInOrder(R"(out_trade_no="T1)", "out_trade_no"), std::nullopt) << "no closing quote";
}

class PaymentOrderTest : public testing::Test {
 protected:
  std::shared_ptr<MoneyViewController> screen = std::make_shared<MoneyViewController>();
};

TEST_F(PaymentOrderTest, TradeNumbersAreTheTimeAndFiveDigitsFromOneToFive) {
  std::set<char> digits;
  for (int i = 0; i < 200; ++i) {
    const Text number = screen->generateTradeNO();
    ASSERT_TRUE(number);
    ASSERT_EQ(number->size(), 15u) << *number;
    ASSERT_EQ(number->find_first_not_of("0123456789"), std::string::npos) << *number;
    const int month = std::stoi(number->substr(0, 2));
    EXPECT_TRUE(month >= 1 && month <= 12) << *number;
    EXPECT_LE(std::stoi(number->substr(4, 2)), 23) << *number;
    for (const char digit : number->substr(10)) {
      ASSERT_TRUE(digit >= '1' && digit <= '5') << *number;
      digits.insert(digit);
    }
  }
  EXPECT_EQ(digits.size(), 5u) << "every digit from 1 to 5 turns up";
}

TEST_F(PaymentOrderTest, TheSignatureHoldsForTheMerchantsPublicKeyAndIsEscaped) {
  const RsaKeyPair merchant = RsaKeyPair::generate();
  const auto verifier = RsaSha1Verifier::fromBase64PublicKey(merchant.publicKeyBase64);
  ASSERT_TRUE(verifier);
  for (const std::string& key : {merchant.privateKeyBase64, "-----BEGIN PRIVATE KEY-----\n" +
                                                                merchant.privateKeyBase64.substr(0, 64) + "\n" +
                                                                merchant.privateKeyBase64.substr(64) +
                                                                "\n-----END PRIVATE KEY-----\n"}) {
    platform::Settings::set(kMerchantPrivateKeySetting, key);
    std::set<std::string> escapes;
    for (int i = 0; i < 40 && escapes.size() < 3; ++i) {
      const std::string order = R"(partner="2088"&out_trade_no=")" + std::to_string(i) + R"("&subject="快递费")";
      const Text signature = screen->doRsa(order);
      ASSERT_TRUE(signature);
      ASSERT_EQ(signature->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%"),
                std::string::npos)
          << *signature;
      for (const char* escape : {"%2B", "%2F", "%3D"})
        if (signature->find(escape) != std::string::npos) escapes.insert(escape);
      const auto base64 = platform::percentDecode(*signature);
      ASSERT_TRUE(base64);
      EXPECT_TRUE(verifier->verify(order, *base64)) << order;
      EXPECT_FALSE(verifier->verify(order + " ", *base64));
    }
    EXPECT_EQ(escapes.size(), 3u) << "+, / and = all turn up as %2B, %2F and %3D";
  }
}

}  // namespace
}  // namespace movira
