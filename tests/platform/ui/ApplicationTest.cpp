/*
 * Tests how Application::shared() drives an ApplicationDelegate through launch, remote
 * notifications, URLs from other apps, background and foreground changes, termination, and opening
 * URLs. JournalDelegate writes each callback it receives as an "app."-prefixed entry into the
 * fixture's journal. The JournalScreen scenes the storyboard builds write their own entries into
 * the same journal. So each test can compare the exact combined order through takeJournal. SetUp
 * makes "First" the storyboard's initial scene before any launch, and most tests launch first
 * because delivering to an app that was not launched throws.
 */
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "ScreenFixture.h"

namespace platform::uitest {
namespace {

// Writes every entry the system calls into the journal.
class JournalDelegate : public ApplicationDelegate {
 public:
  // The journal is shared with the fixture, which reads it back through takeJournal.
  explicit JournalDelegate(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

  bool applicationDidFinishLaunchingWithOptions(Application&, const Json& launchOptions) override {
    note("didFinishLaunching " + launchOptions.dump());
    // Captured while the delegate is being told launch finished, so the test can check the window
    // was not yet key then; a null window also yields false.
    windowWasKeyAtLaunch = window && window->isKeyWindow();
    // Likewise records whether the root controller's view was already loaded at that moment; both
    // flags start true, so only launch itself can make them false.
    rootWasLoadedAtLaunch = window && window->rootViewController()->isViewLoaded();
    return true;
  }
  bool applicationOpenURLSourceApplicationAnnotation(Application&, const std::string& url,
                                                     const std::string& sourceApplication, const Json&) override {
    note("openURL " + url + " from " + sourceApplication);
    // Returns the test-chosen answer, so each case decides what the URL entry reports back.
    return answer;
  }
  bool applicationHandleOpenURL(Application&, const std::string& url) override {
    note("handleOpenURL " + url);
    return answer;
  }
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&, const std::string& token) override {
    note("token " + token);
  }
  void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&, const std::string& error) override {
    note("failed " + error);
  }
  void applicationDidReceiveRemoteNotification(Application&, const Json& userInfo) override {
    note("remote " + userInfo.dump());
  }
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      Application&, const Json& userInfo, const std::function<void(FetchResult)>& completionHandler) override {
    note("remote with handler " + userInfo.dump());
    // Calls the handler at once with NoData, so the test sees the handler both reached and
    // completed.
    completionHandler(FetchResult::NoData);
  }
  void applicationWillResignActive(Application&) override { note("willResignActive"); }
  void applicationDidEnterBackground(Application&) override { note("didEnterBackground"); }
  void applicationWillEnterForeground(Application&) override { note("willEnterForeground"); }
  void applicationDidBecomeActive(Application&) override { note("didBecomeActive"); }
  void applicationWillTerminate(Application&) override { note("willTerminate"); }

  // Public so tests can set the reply and read what was observed at launch.
  bool answer = true;
  bool windowWasKeyAtLaunch = true;
  bool rootWasLoadedAtLaunch = true;

 private:
  // The "app." prefix keeps these entries apart from screen entries such as "first.load".
  void note(const std::string& entry) { journal_->push_back("app." + entry); }
  std::shared_ptr<Journal> journal_;
};

class ApplicationTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The app's storyboard outlives the test, so its scene holds nothing of the fixture.
    Storyboard::main()->registerScene("First", [shared = journal] { return std::make_shared<JournalScreen>("first", shared); });
    // Launch builds this scene as the window's root controller.
    Storyboard::main()->setInitialScene("First");
  }

  // Launches with empty options by default, then takes the journal so later expectations see only
  // the event under test.
  void launch(const Json& launchOptions = Json::object()) {
    Application::shared().launch(delegate, launchOptions);
    takeJournal();
  }

  Application& application = Application::shared();
  // Built after the ScreenTest base, whose journal it shares with the fixture.
  std::shared_ptr<JournalDelegate> delegate = std::make_shared<JournalDelegate>(journal);
};

TEST_F(ApplicationTest, TheFirstScreenLoadsOnlyAfterLaunchingHasFinished) {
  const Json options = {{kLaunchOptionsRemoteNotificationKey, {{"aps", {{"alert", "hello"}}}}}};
  // Calls launch directly rather than the helper, so the launch entries stay in the journal to be
  // checked.
  application.launch(delegate, options);

  // didFinishLaunching comes before the first screen loads and appears, and didBecomeActive comes
  // last.
  EXPECT_EQ(takeJournal(), (Journal{"app.didFinishLaunching " + options.dump(), "first.load", "first.willAppear",
                                    "first.didAppear", "app.didBecomeActive"}));
  EXPECT_FALSE(delegate->windowWasKeyAtLaunch);
  EXPECT_FALSE(delegate->rootWasLoadedAtLaunch);
  ASSERT_NE(delegate->window, nullptr);
  // After launch the delegate's window is the key window and holds the "First" scene.
  EXPECT_EQ(Window::keyWindow(), delegate->window);
  EXPECT_EQ(delegate->window->rootViewController()->sceneIdentifier(), "First");
  EXPECT_EQ(application.delegate(), delegate);
}

TEST_F(ApplicationTest, ARemoteNotificationReachesTheEntryTheSystemCalls) {
  launch();
  // A non-ASCII alert text checks that the payload reaches the journal unchanged in its dumped
  // form.
  const Json payload = {{"aps", {{"alert", "尊敬的用户"}}}};
  struct Case {
    Application::RemoteNotificationEntry entry;
    Journal expected;
    std::vector<FetchResult> results;
  };
  const std::vector<Case> cases{
      {Application::RemoteNotificationEntry::WithoutCompletionHandler, {"app.remote " + payload.dump()}, {}},
      {Application::RemoteNotificationEntry::WithFetchCompletionHandler,
       {"app.remote with handler " + payload.dump()},
       {FetchResult::NoData}},
  };
  for (const auto& c : cases) {
    // remoteNotificationEntry selects which delegate entry receives the notification.
    application.remoteNotificationEntry = c.entry;
    std::vector<FetchResult> results;
    application.deliverRemoteNotification(payload, [&results](FetchResult result) { results.push_back(result); });
    EXPECT_EQ(takeJournal(), c.expected);
    // Only the handler entry calls the completion, once with NoData; the plain entry leaves
    // results empty.
    EXPECT_EQ(results, c.results);
  }
}

TEST_F(ApplicationTest, AURLFromAnotherAppReachesTheEntryTheSystemCallsAndAnswersItsAnswer) {
  launch();
  struct Case {
    Application::OpenURLEntry entry;
    bool answer;
    std::string expected;
  };
  // Each entry is tried with both answers, showing the return value is the delegate's reply and
  // not a constant.
  const std::vector<Case> cases{
      {Application::OpenURLEntry::SourceApplicationAnnotation, true,
       "app.openURL Movira://safepay/?x from com.alipay.iphoneclient"},
      {Application::OpenURLEntry::SourceApplicationAnnotation, false,
       "app.openURL Movira://safepay/?x from com.alipay.iphoneclient"},
      {Application::OpenURLEntry::HandleOpenURL, true, "app.handleOpenURL Movira://safepay/?x"},
      {Application::OpenURLEntry::HandleOpenURL, false, "app.handleOpenURL Movira://safepay/?x"},
  };
  for (const auto& c : cases) {
    application.openURLEntry = c.entry;
    delegate->answer = c.answer;
    // Only the SourceApplicationAnnotation entry is given the source app's identifier;
    // HandleOpenURL gets the URL alone.
    EXPECT_EQ(application.openURLFromApplication("Movira://safepay/?x", "com.alipay.iphoneclient"), c.answer);
    EXPECT_EQ(takeJournal(), (Journal{c.expected}));
  }
}

TEST_F(ApplicationTest, TheSystemsOtherEventsReachTheirEntries) {
  launch();
  // Each event is paired with the entries it must produce in order: going to background resigns
  // active first, and returning becomes active last.
  const std::vector<std::pair<std::function<void()>, Journal>> cases{
      {[&] { application.deliverDeviceToken("abc"); }, {"app.token abc"}},
      {[&] { application.deliverRegistrationError("no service"); }, {"app.failed no service"}},
      {[&] { application.enterBackground(); }, {"app.willResignActive", "app.didEnterBackground"}},
      {[&] { application.enterForeground(); }, {"app.willEnterForeground", "app.didBecomeActive"}},
      {[&] { application.terminate(); }, {"app.willTerminate"}},
  };
  for (const auto& [event, expected] : cases) {
    event();
    EXPECT_EQ(takeJournal(), expected);
  }
}

TEST_F(ApplicationTest, NothingReachesAnAppThatWasNotLaunched) {
  // Before launch, delivery throws logic_error instead of quietly dropping the event.
  EXPECT_THROW(application.deliverRemoteNotification(Json::object()), std::logic_error);
  EXPECT_THROW(application.openURLFromApplication("Movira://x", "other"), std::logic_error);
}

TEST_F(ApplicationTest, TheSystemOpensOnlyURLsWithAScheme) {
  // A URL opens only with a non-empty scheme before ":" or "://"; a bare host, the empty string
  // and a missing scheme are refused, while a megabyte-long path is accepted.
  const std::vector<std::pair<std::string, bool>> cases{
      {"http://example.com/app.ipa", true}, {"tel://10086", true}, {"mailto:someone@example.com", true},
      {"example.com", false},               {"", false},            {"://missing", false},
      {"http://example.com/" + std::string(1 << 20, 'a'), true},  // a megabyte is no risk
  };
  std::vector<std::string> expectedOpened;
  for (const auto& [url, opens] : cases) {
    EXPECT_EQ(application.openURL(url), opens) << url;
    if (opens) expectedOpened.push_back(url);
  }
  // openedURLs lists each accepted URL in call order and none of the refused ones.
  EXPECT_EQ(application.openedURLs(), expectedOpened);
}

}  // namespace
}  // namespace platform::uitest
