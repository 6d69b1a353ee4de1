/*
 * Tests isSignedByPaymentService, which checks the RSA signature on an AlixPayResult's signed part
 * against a public key read from kPaymentPublicKeySetting. The fixture stores the shared test
 * key's Base64 text in that setting before each test. signedResult builds raw result text whose
 * result braces hold the signed part, the quoted signature and a sign_type of RSA.
 * paymentServiceVerifier exposes the decoded key, so the tests can see when it is rebuilt after
 * the setting changes. The last two tests cover the local key pair that signAsMerchant signs with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/AlixPayResult.h"
#include "backend/LocalPaymentKeys.h"
#include "backend/PaymentSignature.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "support/TestKeyPair.h"

namespace movira {
namespace {

using testsupport::TestKeyPair;

class PaymentSignature : public testing::Test {
 protected:
  void SetUp() override { platform::Settings::set(kPaymentPublicKeySetting, TestKeyPair::shared().publicKeyBase64()); }

  // The signature sits in quotes after &sign= inside the result braces, so parsing must split it
  // off from the signed part that comes before it.
  static AlixPayResult signedResult(const std::string& signedPart, const std::string& signature) {
    return AlixPayResult(std::string("resultStatus={9000};memo={};result={") + signedPart + "&sign=\"" + signature +
                         "\"&sign_type=\"RSA\"}");
  }
};

TEST_F(PaymentSignature, KeyIsGivenAsOneLineOfBase64) {
  // The key must be a single Base64 line with no breaks, and the test pins its length.
  EXPECT_EQ(TestKeyPair::shared().publicKeyBase64().size(), 216u);
}

TEST_F(PaymentSignature, HoldsOnlyForTheServicesSignatureOverTheSignedPart) {
  const std::string part = R"(partner="2088"&subject="快递费"&total_fee="12.00"&success="true")";
  const std::string good = TestKeyPair::shared().sign(part);
  // Requiring padding means the cut and appended-text cases below change a real Base64 tail.
  ASSERT_NE(good.find('='), std::string::npos) << "the signature should carry padding";

  EXPECT_TRUE(isSignedByPaymentService(signedResult(part, good)));
  // Each false case changes exactly one thing: the signed text, the signing key, the signed
  // content, the signature's length, its alphabet, the text after it, or whether it is there at
  // all.
  EXPECT_FALSE(isSignedByPaymentService(signedResult(part + " ", good))) << "changed signed part";
  EXPECT_FALSE(isSignedByPaymentService(signedResult(part, TestKeyPair::other().sign(part)))) << "another key";
  EXPECT_FALSE(isSignedByPaymentService(signedResult(part, TestKeyPair::shared().sign("x")))) << "other content";
  EXPECT_FALSE(isSignedByPaymentService(signedResult(part, good.substr(0, good.size() - 4)))) << "cut signature";
  EXPECT_FALSE(isSignedByPaymentService(signedResult(part, "!!" + good.substr(2)))) << "not Base64";
  EXPECT_FALSE(isSignedByPaymentService(signedResult(part, good + "-AAAA"))) << "text after the signature";
  EXPECT_FALSE(isSignedByPaymentService(signedResult(part, ""))) << "empty signature";
}

TEST_F(PaymentSignature, NeedsBothTheSignedPartAndTheSignature) {
  // With empty result braces the first check fails even though the signature covers the empty
  // string. Setting resultString to an empty but present text makes the same signature verify, so
  // an absent value and an empty one are kept apart.
  AlixPayResult result(std::string("resultStatus={9000};memo={};result={}"));
  result.signType = "RSA";
  result.signString = TestKeyPair::shared().sign("");
  EXPECT_FALSE(isSignedByPaymentService(result));
  result.resultString = "";
  EXPECT_TRUE(isSignedByPaymentService(result)) << "an empty signed part is still signed";
  result.signString.reset();
  EXPECT_FALSE(isSignedByPaymentService(result));
}

TEST_F(PaymentSignature, TheKeyIsDecodedOnceForEachTextTheSettingTakes) {
  const std::string part = "partner=\"2088\"";
  const AlixPayResult byService = signedResult(part, TestKeyPair::shared().sign(part));
  const AlixPayResult byOther = signedResult(part, TestKeyPair::other().sign(part));
  // The verifier is cached per setting text. The same text returns the same pointer, a new text
  // builds a new verifier, and an absent setting gives null.
  const auto first = paymentServiceVerifier();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(isSignedByPaymentService(byService));
  EXPECT_EQ(paymentServiceVerifier(), first) << "the same text is not decoded again";

  platform::Settings::set(kPaymentPublicKeySetting, TestKeyPair::other().publicKeyBase64());
  EXPECT_NE(paymentServiceVerifier(), first);
  EXPECT_TRUE(isSignedByPaymentService(byOther)) << "a new key holds at once";
  EXPECT_FALSE(isSignedByPaymentService(byService));

  // Clearing the setting drops the verifier. Restoring the first key makes the first signature
  // verify again and the other fail.
  platform::Settings::set(kPaymentPublicKeySetting, std::nullopt);
  EXPECT_EQ(paymentServiceVerifier(), nullptr);
  EXPECT_FALSE(isSignedByPaymentService(byOther));
  platform::Settings::set(kPaymentPublicKeySetting, TestKeyPair::shared().publicKeyBase64());
  EXPECT_TRUE(isSignedByPaymentService(byService));
  EXPECT_FALSE(isSignedByPaymentService(byOther));
}

TEST_F(PaymentSignature, OnlyTheRsaSignTypeVerifies) {
  const std::string part = "partner=\"2088\"";
  AlixPayResult result = signedResult(part, TestKeyPair::shared().sign(part));
  ASSERT_TRUE(isSignedByPaymentService(result));
  // The sign type must match exactly. Lower case, another variant, another algorithm, an empty
  // text and an absent one all fail, even with a valid signature.
  for (const Text& type : {Text("rsa"), Text("RSA2"), Text("DSA"), Text(""), Text()}) {
    result.signType = type;
    EXPECT_FALSE(isSignedByPaymentService(result)) << type.value_or("(absent)");
  }
}

TEST_F(PaymentSignature, NothingVerifiesWithoutAUsableKey) {
  const std::string part = "partner=\"2088\"";
  const AlixPayResult result = signedResult(part, TestKeyPair::shared().sign(part));
  const std::string key = TestKeyPair::shared().publicKeyBase64();
  // None of these settings gives a usable key: absent, empty, a short Base64 text, a truncated
  // key, a key with extra data, and a key with a trailing non-Base64 character.
  for (const std::optional<std::string>& setting :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("bm90IGEga2V5"),
        std::optional<std::string>(key.substr(0, 100)), std::optional<std::string>(key + "AAAA"),
        std::optional<std::string>(key + "-")}) {
    platform::Settings::set(kPaymentPublicKeySetting, setting);
    // LogCapture is made inside the loop, so each setting must log the message on its own.
    platform::LogCapture log;
    EXPECT_FALSE(isSignedByPaymentService(result)) << setting.value_or("(absent)");
    EXPECT_TRUE(log.contains("MOVIRA_ALIPAY_PUBLIC_KEY holds no RSA public key; payment results cannot be verified"));
  }
}

// The local back end's keys cost two key generations: made when first needed, once, and
// never written to the log.
TEST(LocalPaymentKeys, AreMadeWhenFirstNeededAndOnlyOnce) {
  platform::LogCapture log;
  // Choosing local keys logs nothing. The keys are made only when signAsMerchant first needs them.
  ASSERT_TRUE(useLocalPaymentKeys());
  EXPECT_EQ(log.lines(), std::vector<std::string>{}) << "nothing is made at start";

  const std::string order = R"(partner="2088"&total_fee="12.00")";
  const auto first = signAsMerchant(order);
  ASSERT_TRUE(first);
  // A second signature over the same order equals the first, so the same key signs. The single log
  // line shows the keys were made once, and it carries no key text.
  EXPECT_EQ(signAsMerchant(order), first) << "the same key signs again";
  EXPECT_NE(paymentServiceVerifier(), nullptr);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"payment: local test keys made for this run in "
                                                  "MOVIRA_ALIPAY_PRIVATE_KEY and MOVIRA_ALIPAY_PUBLIC_KEY"});
}

TEST(LocalPaymentKeys, AreNotMadeUpBesideAKeyThatIsSet) {
  // With a public key already set, useLocalPaymentKeys declines. There is then no private key, so
  // signAsMerchant returns nullopt and logs why.
  platform::Settings::set(kPaymentPublicKeySetting, TestKeyPair::shared().publicKeyBase64());
  platform::LogCapture log;
  EXPECT_FALSE(useLocalPaymentKeys());
  EXPECT_EQ(signAsMerchant("partner=\"2088\""), std::nullopt);
  EXPECT_TRUE(log.contains("MOVIRA_ALIPAY_PRIVATE_KEY holds no RSA private key; orders cannot be signed"));
}

}  // namespace
}  // namespace movira
