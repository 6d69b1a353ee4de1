/*
 * Runs the about page. Contact details come from settings with defaults for a local setup. When
 * the view loads, the version label is filled and each contact label gets a tap that holds the
 * page through whileAlive. The chrome's right action pops the page. A tap places a call, lets the
 * system open the home page, or opens a mail link to the support address.
 */
#include "info/AboutView.h"

#include <optional>

#include "backend/CallPlacer.h"
#include "backend/ScreenChrome.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Application.h"
#include "platform/ui/GestureRecognizer.h"

namespace movira {

namespace {

const ScreenChrome& chrome() { return ScreenChrome::of(ScreenKind::AboutView); }

// A single tap with one finger on the label sends the page's action.
void onTap(platform::Label& label, std::function<void()> action) {
  label.addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
      [action = std::move(action)](platform::GestureRecognizer&) { action(); }));
}

// The system opens what makes a URL; the app stays where it is.
void openOutside(const std::string& text) {
  // Text that does not parse as a URL is dropped silently; no error is shown.
  if (const auto url = platform::Url::fromString(text)) platform::Application::shared().openURL(url->string());
}

}  // namespace

// Each of these three reads its setting on every call, with the given default as fallback.
std::string AboutView::servicePhone() { return platform::Settings::get(kServicePhoneSetting, "4008123456"); }

std::string AboutView::homePage() { return platform::Settings::get(kHomePageSetting, "http://localhost:8080/"); }

std::string AboutView::supportMail() { return platform::Settings::get(kSupportEmailSetting, "support@localhost"); }

void AboutView::viewDidLoad() {
  ViewController::viewDidLoad();
  // Without a CFBundleShortVersionString the label shows the prefix alone.
  versionLabel->text = "当前版本: " + platform::Bundle::main().infoValue("CFBundleShortVersionString").value_or("");
  // shared_from_this needs the page to be owned by a shared_ptr, as the scene's factory creates
  // it.
  auto self = std::static_pointer_cast<AboutView>(shared_from_this());
  onTap(*phoneLabel, platform::whileAlive(self, &AboutView::phoneLabelClick));
  onTap(*linkLabel, platform::whileAlive(self, &AboutView::linkLabelClick));
  onTap(*sendMailLabel, platform::whileAlive(self, &AboutView::mailLabelClick));
  chrome().install(*this, &AboutView::doRight);
}

void AboutView::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  chrome().screenWillAppear(*this);
}

// The page's view is passed along with the number from servicePhone.
void AboutView::phoneLabelClick() { placeCall(*view(), servicePhone()); }

void AboutView::linkLabelClick() { openOutside(homePage()); }

void AboutView::mailLabelClick() { openOutside("mailto://" + supportMail()); }

void AboutView::doRight() { popScreen(*this); }

}  // namespace movira
