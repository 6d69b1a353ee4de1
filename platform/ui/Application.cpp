/*
 * Holds the one application object, which passes system events to its delegate on the main thread.
 * launch must come first: it stores the delegate, builds a window with the main storyboard's
 * initial controller and runs the launch callbacks. Every later delivery throws std::logic_error
 * when no delegate has been launched. The two entry settings pick which of the delegate's
 * alternative methods hears remote notifications and opened URLs. openURL only records text shaped
 * like a scheme, a colon and more text.
 */
#include "platform/ui/Application.h"

#include <stdexcept>

#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace platform {

Application& Application::shared() {
  static Application application;
  return application;
}

void Application::setStatusBarHiddenWithAnimation(bool hidden, StatusBarAnimation animation) {
  statusBarHidden_ = hidden;
  statusBarAnimation_ = animation;
}

bool Application::openURL(const std::string& url) {
  static const RegularExpression scheme("[A-Za-z][A-Za-z0-9+.-]*:.+");
  if (!scheme.matchesWholeText(url)) return false;
  openedURLs_.push_back(url);
  return true;
}

ApplicationDelegate& Application::requireDelegate() const {
  if (!delegate_) throw std::logic_error("the application has not been launched");
  return *delegate_;
}

void Application::launch(std::shared_ptr<ApplicationDelegate> delegate, const Json& launchOptions) {
  assertMainThread();
  delegate_ = std::move(delegate);
  auto window = std::make_shared<Window>();
  window->setRootViewController(Storyboard::main()->instantiateInitialViewController());
  // The window is handed over before the launch callback, so the delegate can use it or put
  // another in its place.
  delegate_->window = window;
  delegate_->applicationDidFinishLaunchingWithOptions(*this, launchOptions);
  // The delegate may have replaced the window.
  if (delegate_->window) delegate_->window->makeKeyAndVisible();
  delegate_->applicationDidBecomeActive(*this);
}

void Application::deliverRemoteNotification(const Json& payload, std::function<void(FetchResult)> completion) {
  assertMainThread();
  auto& delegate = requireDelegate();
  if (remoteNotificationEntry == RemoteNotificationEntry::WithoutCompletionHandler) {
    delegate.applicationDidReceiveRemoteNotification(*this, payload);
    return;
  }
  delegate.applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      *this, payload, [completion = std::move(completion)](FetchResult result) {
        if (completion) completion(result);
      });
}

bool Application::openURLFromApplication(const std::string& url, const std::string& sourceApplication,
                                         const Json& annotation) {
  assertMainThread();
  auto& delegate = requireDelegate();
  if (openURLEntry == OpenURLEntry::HandleOpenURL) return delegate.applicationHandleOpenURL(*this, url);
  return delegate.applicationOpenURLSourceApplicationAnnotation(*this, url, sourceApplication, annotation);
}

void Application::deliverDeviceToken(const std::string& deviceToken) {
  assertMainThread();
  requireDelegate().applicationDidRegisterForRemoteNotificationsWithDeviceToken(*this, deviceToken);
}

void Application::deliverRegistrationError(const std::string& error) {
  assertMainThread();
  requireDelegate().applicationDidFailToRegisterForRemoteNotificationsWithError(*this, error);
}

void Application::enterBackground() {
  assertMainThread();
  auto& delegate = requireDelegate();
  // The app resigns active before it enters the background; coming back, it enters the foreground
  // before it becomes active again.
  delegate.applicationWillResignActive(*this);
  delegate.applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
  assertMainThread();
  auto& delegate = requireDelegate();
  delegate.applicationWillEnterForeground(*this);
  delegate.applicationDidBecomeActive(*this);
}

void Application::terminate() {
  assertMainThread();
  requireDelegate().applicationWillTerminate(*this);
}

// Replaces every field with a fresh default, dropping the delegate and recorded URLs, so
// deliveries throw again until the next launch.
void Application::reset() { *this = Application(); }

}  // namespace platform
