/*
 * Checks how the app delegate handles URLs that come back from the payment app. Only a success
 * status whose signature verifies under the configured public key posts
 * kPaymentSucceededNotification. That post comes before the sharing kit is handed the same,
 * unchanged URL, and the application returns the kit's answer. The results are percent-encoded
 * JSON or form-style text, and every case runs through both open-URL entries of the application.
 * Further tests cover social-platform URLs, the parsing in handleOpenURL and resultFromURL, the
 * notification name that payment screens observe, and the signed part carried in userInfo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDelegateTestSupport.h"
#include "backend/NotificationNames.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"

namespace movira {
namespace {

using platform::Application;
using platform::SharingKit;
using testsupport::TestKeyPair;

// This is the text that gets signed. The helpers append sign_type and sign after it, and a
// verified success carries it back in userInfo.
const std::string kSignedPart =
    R"(partner="2088101568358171"&out_trade_no="Q1024"&subject="快递费"&total_fee="12.00"&success="true")";

// The status and result go inside a memo object, together with a fixed message.
std::string jsonResult(const std::string& status, const std::string& result) {
  return Json({{"memo", {{"ResultStatus", status}, {"memo", "支付成功"}, {"result", result}}}}).dump();
}

// Puts sign_type before sign. The SignatureBeforeSignType case swaps the two in this JSON form,
// and that case does not post.
std::string signedJson(const std::string& status, const TestKeyPair& key = TestKeyPair::shared()) {
  return jsonResult(status, kSignedPart + "&sign_type=\"RSA\"&sign=\"" + key.sign(kSignedPart) + "\"");
}

// The form style puts sign before sign_type, yet VerifiedFormSuccess still posts, so that order is
// accepted in form results.
std::string signedForm(const std::string& status) {
  return "resultStatus={" + status + "};memo={};result={" + kSignedPart + "&sign=\"" +
         TestKeyPair::shared().sign(kSignedPart) + "\"&sign_type=\"RSA\"}";
}

// The whole result is percent-encoded into the query. Of the hosts tried, only the default
// safepay, in exactly this case, posts.
std::string returnUrl(const std::string& result, const std::string& host = "safepay") {
  return "Movira://" + host + "/?" + platform::percentEncode(result);
}

// A signed success whose signature holds "+", with the plus left unescaped in the query.
std::string returnUrlWithRawPlus() {
  // Appends an increasing nonce to the signed part until its signature contains a plus, because
  // only some signatures do.
  for (int attempt = 0;; ++attempt) {
    const std::string part = kSignedPart + "&nonce=\"" + std::to_string(attempt) + "\"";
    const std::string signature = TestKeyPair::shared().sign(part);
    if (signature.find('+') == std::string::npos) continue;
    std::string url = returnUrl(jsonResult("9000", part + "&sign_type=\"RSA\"&sign=\"" + signature + "\""));
    // Turns each encoded plus back into a raw one, so the case checks that a raw plus in the query
    // is read as a plus and not as a space.
    for (size_t at; (at = url.find("%2B")) != std::string::npos;) url.replace(at, 3, "+");
    return url;
  }
}

struct ReturnCase {
  const char* name;
  std::string url;
  bool posts;
};

// Lets gtest print a case by its name rather than by its contents.
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

struct Entry {
  const char* name;
  Application::OpenURLEntry entry;
};

class PaymentReturn : public AppDelegateTest, public testing::WithParamInterface<std::tuple<ReturnCase, Entry>> {};

TEST_P(PaymentReturn, PostsOnlyAVerifiedSuccessBeforeTheSharingKitSeesTheUrl) {
  const auto& [c, entry] = GetParam();
  launch();
  // The entry decides which application callback delivers the URL.
  Application::shared().openURLEntry = entry.entry;
  std::vector<Json> posts;
  platform::NotificationCenter::defaultCenter().addObserver(kPaymentSucceededNotification,
                                                            [&](const platform::Notification& n) {
                                                              posts.push_back(n.object);
                                                              // This runs inside the post, so it proves the kit
                                                              // has not yet seen the URL when the notification
                                                              // goes out.
                                                              EXPECT_TRUE(SharingKit::shared().seenUrls().empty());
                                                            });
  const bool answer = Application::shared().openURLFromApplication(c.url, "com.alipay.iphoneclient");
  // The notification's object is the status string, and "9000" is the only status that posts.
  EXPECT_EQ(posts, c.posts ? std::vector<Json>{"9000"} : std::vector<Json>{});
  EXPECT_FALSE(answer) << "the sharing kit's answer";
  // Every case reaches the kit exactly once, whether or not it posted.
  ASSERT_EQ(SharingKit::shared().seenUrls().size(), 1u);
  EXPECT_EQ(SharingKit::shared().seenUrls()[0].url, c.url) << "the kit sees the URL unchanged";
}

INSTANTIATE_TEST_SUITE_P(
    Results, PaymentReturn,
    testing::Combine(
        testing::Values(
            ReturnCase{"VerifiedJsonSuccess", returnUrl(signedJson("9000")), true},
            ReturnCase{"VerifiedFormSuccess", returnUrl(signedForm("9000")), true},
            ReturnCase{"PlusSignStaysAPlus", returnUrlWithRawPlus(), true},
            ReturnCase{"HostInOtherCase", returnUrl(signedJson("9000"), "SafePay"), false},
            ReturnCase{"OtherHost", returnUrl(signedJson("9000"), "pay"), false},
            ReturnCase{"PendingStatus", returnUrl(signedJson("8000")), false},
            ReturnCase{"CancelledForm", returnUrl("resultStatus={6001};memo={用户中途取消};result={}"), false},
            ReturnCase{"FormWithOtherStatus", returnUrl(signedForm("4000")), false},
            ReturnCase{"SignedByAnotherKey", returnUrl(signedJson("9000", TestKeyPair::other())), false},
            ReturnCase{"SignatureBeforeSignType",
                       returnUrl(jsonResult("9000", kSignedPart + "&sign=\"" + TestKeyPair::shared().sign(kSignedPart) +
                                                        "\"&sign_type=\"RSA\"")),
                       false},
            ReturnCase{"EmptyQuery", "Movira://safepay/?", false}, ReturnCase{"NoQuery", "Movira://safepay/", false},
            ReturnCase{"EscapeThatIsNoUtf8", "Movira://safepay/?%FF%FE", false},
            ReturnCase{"NoUrlAtAll", "Movira://safepay/?{\"memo\"}", false}),
        testing::Values(Entry{"SourceApplicationAnnotation", Application::OpenURLEntry::SourceApplicationAnnotation},
                        Entry{"HandleOpenURL", Application::OpenURLEntry::HandleOpenURL})),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name; });

TEST_F(AppDelegateTest, ASocialPlatformsUrlReachesTheKitThroughEitherEntry) {
  launch();
  // A URL whose scheme is "wb" followed by the configured Weibo key, which is the kit's registered
  // return scheme. The same prefix with another key gets false below.
  const std::string url = std::string("wb") + kWeiboKey + "://response?id=1&state=%E6%88%90";
  auto& application = Application::shared();
  application.openURLEntry = Application::OpenURLEntry::SourceApplicationAnnotation;
  // Only the three-argument entry passes the source application, and the annotation goes with it.
  EXPECT_TRUE(application.openURLFromApplication(url, "com.sina.weibo", {{"k", "v"}}));
  application.openURLEntry = Application::OpenURLEntry::HandleOpenURL;
  EXPECT_TRUE(application.openURLFromApplication(url, "com.sina.weibo"));
  EXPECT_FALSE(application.openURLFromApplication("wb0000000000://response", "com.sina.weibo"));

  const auto& seen = SharingKit::shared().seenUrls();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].url, url);
  EXPECT_EQ(seen[0].sourceApplication, "com.sina.weibo");
  EXPECT_EQ(seen[1].url, url);
  EXPECT_EQ(seen[1].sourceApplication, std::nullopt) << "the two-argument entry has no source application";
}

TEST_F(AppDelegateTest, OnlyAPaymentReturnUrlGivesAResult) {
  // There is no result for no URL or for another host, even with a status in the query. A
  // cancelled payment on safepay does give a result.
  EXPECT_EQ(delegate->handleOpenURL(std::nullopt), std::nullopt);
  EXPECT_EQ(delegate->handleOpenURL(platform::Url::fromString("Movira://share/?resultStatus=9000")), std::nullopt);

  const auto cancelled = delegate->handleOpenURL(platform::Url::fromString(
      "Movira://safepay/?" + platform::percentEncode("resultStatus={6001};memo={a+b};result={}")));
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->statusCode, 6001);
  EXPECT_EQ(cancelled->statusMessage, "a+b");

  // The query here is escaped by hand and has a raw plus in memo, and that plus stays a plus.
  const auto plusUrl = platform::Url::fromString("Movira://safepay/?resultStatus=%7B6001%7D;memo=%7Ba+b%7D");
  ASSERT_TRUE(plusUrl);
  EXPECT_EQ(delegate->resultFromURL(*plusUrl).statusMessage, "a+b") << "only percent escapes are decoded";

  // An empty query, a missing query and an escape that is not valid UTF-8 each give status 0 and
  // an empty message instead of failing.
  for (const char* text : {"Movira://safepay/?", "Movira://safepay/", "Movira://safepay/?%C3%28"}) {
    const auto url = platform::Url::fromString(text);
    ASSERT_TRUE(url) << text;
    const auto result = delegate->resultFromURL(*url);
    EXPECT_EQ(result.statusCode, 0) << text;
    EXPECT_EQ(result.statusMessage, "") << text;
  }
}

TEST_F(AppDelegateTest, APaymentScreenHearsAVerifiedSuccessUnderTheNameItObserves) {
  launch();
  std::vector<Json> heard;
  // The name as the payment screens write it, not through the app's constant.
  platform::NotificationCenter::defaultCenter().addObserver(
      "sccuess", [&](const platform::Notification& n) { heard.push_back(n.object); });
  // The HandleOpenURL entry is used here, so the post does not depend on which entry delivers the
  // URL.
  Application::shared().openURLEntry = Application::OpenURLEntry::HandleOpenURL;
  Application::shared().openURLFromApplication(returnUrl(signedJson("9000")), "com.alipay.iphoneclient");
  // Status 6001 posts nothing, so exactly one object is heard.
  Application::shared().openURLFromApplication(returnUrl(signedJson("6001")), "com.alipay.iphoneclient");
  EXPECT_EQ(heard, std::vector<Json>{"9000"});
}

TEST_F(AppDelegateTest, AVerifiedSuccessCarriesItsSignedPartSoThatAScreenCanTellItsOwnPayment) {
  launch();
  std::vector<Json> infos;
  platform::NotificationCenter::defaultCenter().addObserver(
      kPaymentSucceededNotification, [&](const platform::Notification& n) { infos.push_back(n.userInfo); });
  Application::shared().openURLFromApplication(returnUrl(signedJson("9000")), "com.alipay.iphoneclient");
  // The userInfo holds the signed part under kPaymentSignedPartKey, without sign_type or sign.
  EXPECT_EQ(infos, std::vector<Json>{Json({{kPaymentSignedPartKey, kSignedPart}})});
}

}  // namespace
}  // namespace movira
