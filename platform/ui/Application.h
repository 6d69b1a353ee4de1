#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace platform {

class Application;
class Window;

// What a background fetch found, as the app tells the system.
enum class FetchResult { NewData, NoData, Failed };

// Kinds of remote notification the app asks for; combine with |.
enum RemoteNotificationType : unsigned {
  RemoteNotificationTypeNone = 0,
  RemoteNotificationTypeBadge = 1 << 0,
  RemoteNotificationTypeSound = 1 << 1,
  RemoteNotificationTypeAlert = 1 << 2,
};

enum class StatusBarAnimation { None, Fade, Slide };

// The launch option that holds the payload of the remote notification the app was launched from.
inline constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

// The app's answers to the system. Every entry does nothing unless the app overrides it.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  // The main window, set by the platform from the main storyboard before launching finishes.
  std::shared_ptr<Window> window;

  virtual bool applicationDidFinishLaunchingWithOptions(Application&, const Json& /*launchOptions*/) { return true; }
  virtual bool applicationOpenURLSourceApplicationAnnotation(Application&, const std::string& /*url*/,
                                                             const std::string& /*sourceApplication*/,
                                                             const Json& /*annotation*/) {
    return false;
  }
  virtual bool applicationHandleOpenURL(Application&, const std::string& /*url*/) { return false; }
  virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                           const std::string& /*deviceToken*/) {}
  virtual void applicationDidFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                           const std::string& /*error*/) {}
  virtual void applicationDidReceiveRemoteNotification(Application&, const Json& /*userInfo*/) {}
  virtual void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      Application&, const Json& /*userInfo*/, const std::function<void(FetchResult)>& /*completionHandler*/) {}
  virtual void applicationWillResignActive(Application&) {}
  virtual void applicationDidEnterBackground(Application&) {}
  virtual void applicationWillEnterForeground(Application&) {}
  virtual void applicationDidBecomeActive(Application&) {}
  virtual void applicationWillTerminate(Application&) {}
};

// The running application: the system's side of the app delegate. Main thread only.
class Application {
 public:
  static Application& shared();

  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }

  int applicationIconBadgeNumber = 0;

  bool isStatusBarHidden() const { return statusBarHidden_; }
  StatusBarAnimation lastStatusBarAnimation() const { return statusBarAnimation_; }
  void setStatusBarHiddenWithAnimation(bool hidden, StatusBarAnimation animation);

  void registerForRemoteNotificationTypes(unsigned types) { remoteNotificationTypes_ = types; }
  unsigned enabledRemoteNotificationTypes() const { return remoteNotificationTypes_; }

  // Hands the URL to the system, which opens it outside the app. Answers whether the system
  // could: a URL needs a scheme.
  bool openURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return openedURLs_; }

  // --- The system's side: what the phone does to the app. ---

  // Which of the two entries the system calls for a remote notification and for a URL that
  // another app opens; an older system calls the shorter ones.
  enum class RemoteNotificationEntry { WithoutCompletionHandler, WithFetchCompletionHandler };
  enum class OpenURLEntry { SourceApplicationAnnotation, HandleOpenURL };
  RemoteNotificationEntry remoteNotificationEntry = RemoteNotificationEntry::WithFetchCompletionHandler;
  OpenURLEntry openURLEntry = OpenURLEntry::SourceApplicationAnnotation;

  // Makes the window with the main storyboard's initial scene as its root, lets the delegate
  // finish launching, then shows the window (so the first screen loads after launching) and
  // activates the app.
  void launch(std::shared_ptr<ApplicationDelegate> delegate, const Json& launchOptions = Json::object());
  // The completion reaches the fetch result when the system calls the entry with a handler.
  void deliverRemoteNotification(const Json& payload, std::function<void(FetchResult)> completion = {});
  // Another app opens one of this app's URLs; answers the delegate's answer.
  bool openURLFromApplication(const std::string& url, const std::string& sourceApplication,
                              const Json& annotation = nullptr);
  void deliverDeviceToken(const std::string& deviceToken);
  void deliverRegistrationError(const std::string& error);
  void enterBackground();
  void enterForeground();
  void terminate();

  // Back to a process that never launched (between tests).
  void reset();

 private:
  Application() = default;
  ApplicationDelegate& requireDelegate() const;

  std::shared_ptr<ApplicationDelegate> delegate_;
  bool statusBarHidden_ = false;
  StatusBarAnimation statusBarAnimation_ = StatusBarAnimation::None;
  unsigned remoteNotificationTypes_ = RemoteNotificationTypeNone;
  std::vector<std::string> openedURLs_;
};

}  // namespace platform
