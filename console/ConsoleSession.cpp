/*
 * Carries out each parsed command on the running application. perform dispatches on the command's
 * kind to one private member, which finds its view through a TargetResolver built afresh over the
 * key window and any keyboard accessory view, acts through Interaction or a platform service, and
 * turns a refusal into a CommandError whose message blockedReason completes with the likely cause.
 * Numbers, JSON and button names typed by the person are checked here before anything is touched.
 * After each command but quit, and in the middle of settle, the device's last position is handed
 * on again.
 */
#include "console/ConsoleSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

#include "console/TargetResolver.h"
#include "console/ViewText.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/services/MapManager.h"
#include "platform/services/PushClient.h"
#include "platform/services/Camera.h"
#include "platform/services/PaymentApp.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace movira {

namespace {

using platform::Interaction;
using platform::View;

// How long a finger rests for hold.
constexpr platform::Seconds kHoldTime{1.0};
// Who hands a URL over in "open".
constexpr const char* kSourceApplication = "com.movira.console";
// The map service's error code for a network it cannot reach; any code but 0 means that.
constexpr int kNetworkDownCode = 2;

// A JSON object typed by a person; anything else is refused with the reason given.
platform::Json jsonObject(const std::string& json, const std::string& refusal) {
  // Arrays, strings and numbers are refused as well as unreadable text, so callers can rely on
  // getting an object.
  const auto value = platform::readJsonStrict(json);
  if (!value || !value->is_object()) throw CommandError(refusal);
  return *value;
}

// Any number is accepted, negative ones too; callers check ranges themselves.
double number(const std::string& word, const std::string& what) {
  const auto value = platform::parseNumber(word);
  if (!value) throw CommandError(what + " \"" + word + "\" is not a number");
  return *value;
}

// Negative integers are refused alongside non-numbers, so "-1" gives the "not a whole number"
// message.
int wholeNumber(const std::string& word, const std::string& what) {
  const auto value = platform::parseInteger(word);
  if (!value || *value < 0) throw CommandError(what + " \"" + word + "\" is not a whole number");
  return *value;
}

std::string named(const View& view) { return view.identifier.empty() ? ViewText::line(view) : view.identifier; }

// Walks the whole chain of presented controllers and keeps the deepest alert, not the first. If
// the root presents alert A, which presents alert B, B is answered.
std::shared_ptr<platform::AlertController> presentedAlert(const std::shared_ptr<platform::ViewController>& root) {
  std::shared_ptr<platform::AlertController> alert;
  for (auto shown = root ? root->presentedViewController() : nullptr; shown; shown = shown->presentedViewController())
    if (auto found = std::dynamic_pointer_cast<platform::AlertController>(shown)) alert = found;
  return alert;
}

// The screen a person looks at: the last one presented, or the top of its navigation stack.
std::shared_ptr<platform::ViewController> topScreen(const platform::Window& window) {
  // A navigation controller is never the answer itself; its top controller stands for it.
  auto screen = window.topPresentedViewController();
  if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(screen)) {
    return navigation->topViewController();
  }
  return screen;
}

// Why a person's touch on the view reached nothing: an alert or the overlay holds the whole
// screen, or the view or a view around it takes no touches (a screen that waits for a reply).
std::string blockedReason(const View* view = nullptr) {
  // Alerts and the progress overlay are checked first because they block every view. Only then is
  // the view's own chain examined.
  const auto window = platform::Window::keyWindow();
  if (!platform::AlertView::visibleAlerts().empty() || (window && presentedAlert(window->rootViewController()))) {
    return " (an alert holds the screen: answer it with alert B)";
  }
  if (platform::ProgressOverlay::blocksTouches()) return " (the progress overlay holds touches off)";
  if (!view) return "";
  std::vector<std::shared_ptr<const View>> chain;
  // The superviews are gathered from the inside out, then walked outermost first, so the widest
  // container that takes no touches is named. The top screen's own view is called "the screen"
  // rather than by its line.
  for (auto around = view->superview(); around; around = around->superview()) chain.push_back(around);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const View& around = **it;
    if (around.userInteractionEnabled) continue;
    const auto screen = window ? topScreen(*window) : nullptr;
    const bool isScreen = screen && screen->isViewLoaded() && screen->view().get() == &around;
    return " (" + (isScreen ? std::string("the screen") : named(around)) + " takes no touches now)";
  }
  // A label or image view that takes no touches is not given as the reason, so the search goes on
  // to the control check.
  if (!view->userInteractionEnabled && !dynamic_cast<const platform::Label*>(view) &&
      !dynamic_cast<const platform::ImageView*>(view)) {
    return " (" + named(*view) + " takes no touches now)";
  }
  if (const auto* control = dynamic_cast<const platform::Control*>(view); control && !control->enabled) {
    return " (" + named(*view) + " is disabled)";
  }
  return "";
}

// type, paste and clear accept a text field or a text view. Return needs a text field, checked by
// textField below.
platform::TextInput& textInput(View& view) {
  auto* input = dynamic_cast<platform::TextInput*>(&view);
  if (!input) throw CommandError(named(view) + " is a " + ViewText::kind(view) + ", not a text field or text view");
  return *input;
}

platform::TextField& textField(View& view) {
  auto* field = dynamic_cast<platform::TextField*>(&view);
  if (!field) throw CommandError(named(view) + " is a " + ViewText::kind(view) + ", not a text field");
  return *field;
}

// A person taps into an input before using its keyboard.
void focus(View& view) {
  // A view that already holds the keyboard is not tapped again. A tap that does not make it first
  // responder is a failure.
  if (view.isFirstResponder()) return;
  Interaction::tap(view);
  if (!view.isFirstResponder()) throw CommandError(named(view) + " does not take the keyboard" + blockedReason(&view));
}

platform::SwipeDirection direction(const std::string& word) {
  if (word == "right") return platform::SwipeDirection::Right;
  if (word == "left") return platform::SwipeDirection::Left;
  if (word == "up") return platform::SwipeDirection::Up;
  if (word == "down") return platform::SwipeDirection::Down;
  throw CommandError("swipe goes right, left, up or down, not \"" + word + "\"");
}

// Button B of a list of titles: its index, or the one button with that title.
int buttonIndex(const std::vector<std::string>& titles, const std::string& wanted) {
  // A word that reads as an integer is always taken as an index, never as a title. So a button
  // titled "2" can only be pressed by its index, and an index out of range falls through to the
  // error. With titles OK and Cancel, "1" and "Cancel" both give 1, while "5" fails with "its
  // buttons: [0] OK [1] Cancel".
  if (const auto index = platform::parseInteger(wanted)) {
    if (*index >= 0 && *index < static_cast<int>(titles.size())) return *index;
  } else {
    int found = -1;
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
      if (titles[static_cast<std::size_t>(i)] != wanted) continue;
      // Two buttons with the wanted title make a title ambiguous, so it is refused rather than
      // pressing the first.
      if (found >= 0) throw CommandError("the alert has two buttons \"" + wanted + "\": press it by index");
      found = i;
    }
    if (found >= 0) return found;
  }
  std::string list;
  for (std::size_t i = 0; i < titles.size(); ++i) list += " [" + std::to_string(i) + "] " + titles[i];
  throw CommandError("the alert has no button \"" + wanted + "\"; its buttons:" + (list.empty() ? " none" : list));
}

}  // namespace

// Each command looks up the key window anew, so a window replaced by the application is followed.
std::shared_ptr<platform::Window> ConsoleSession::window() const {
  auto key = platform::Window::keyWindow();
  if (!key) throw CommandError("the application shows no window");
  return key;
}

TargetResolver ConsoleSession::resolver() const {
  // The keyboard's accessory view is searched besides the window, after it.
  std::vector<std::shared_ptr<View>> roots{window()};
  if (auto accessory = platform::Keyboard::accessoryView()) roots.push_back(accessory);
  return TargetResolver(std::move(roots));
}

std::shared_ptr<View> ConsoleSession::topScreenView() const {
  const auto screen = topScreen(*window());
  if (!screen) throw CommandError("the window shows no screen");
  return screen->view();
}

// a[0] and a[1] are read without a size check. The parser has refused missing arguments before a
// command gets here. argument() gives an empty string for the optional ones.
ConsoleSession::Outcome ConsoleSession::perform(const Command& command) {
  const auto& a = command.arguments;
  const auto argument = [&](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
  Outcome outcome;
  switch (command.kind) {
    case CommandKind::Show:
      break;
    case CommandKind::Tap:
      tap(a[0]);
      break;
    case CommandKind::Hold:
      hold(a[0]);
      break;
    case CommandKind::Swipe:
      swipe(a[0], argument(1));
      break;
    case CommandKind::Back:
      back();
      break;
    case CommandKind::Type:
      type(a[0], a[1], false);
      break;
    case CommandKind::Paste:
      type(a[0], a[1], true);
      break;
    case CommandKind::Clear:
      clear(a[0]);
      break;
    case CommandKind::Return:
      pressReturn(a[0]);
      break;
    case CommandKind::Select:
      select(a[0], a[1]);
      break;
    case CommandKind::Alert:
      pressAlertButton(a[0]);
      break;
    case CommandKind::Wait: {
      // Zero is allowed and still hands control to passTime_. Only negative times are refused.
      const double seconds = number(a[0], "the time");
      if (seconds < 0) throw CommandError("time does not run backwards");
      passTime_(platform::Seconds(seconds));
      break;
    }
    case CommandKind::Locate:
      locate(command);
      break;
    case CommandKind::LocateFail:
      position_.lose();
      break;
    case CommandKind::Push:
      push(a[0]);
      break;
    case CommandKind::Open:
      outcome.message = open(a[0]);
      break;
    case CommandKind::Network:
      reportNetwork(a[0]);
      break;
    case CommandKind::PushClient:
      postPushConnection(a[0], argument(1));
      break;
    case CommandKind::Camera:
      outcome.message = camera(a[0]);
      break;
    case CommandKind::Payment:
      outcome.message = answerPayment(a[0]);
      break;
    case CommandKind::Server:
      outcome.message = backEnd_;
      break;
    case CommandKind::Help:
      outcome.message = CommandParser::usage();
      break;
    case CommandKind::Quit:
      outcome.quit = true;
      break;
  }
  // Handing on the position after the command lets a screen that began locating during it receive
  // the current fix. Quit skips this because the session is ending.
  if (!outcome.quit) deliverPosition();
  return outcome;
}

// Settles, hands on the position, then settles again with what is left of the same real-time
// bound. With a 5 s bound and 2 s spent, the second settle gets 3 s; with 6 s spent it gets 0. The
// result is true only when both settles finished.
bool ConsoleSession::settle(platform::Seconds bound) const {
  auto& loop = platform::RunLoop::main();
  const auto start = std::chrono::steady_clock::now();
  const bool settled = loop.settle(bound);
  deliverPosition();
  const platform::Seconds spent = std::chrono::steady_clock::now() - start;
  return loop.settle(std::max(bound - spent, platform::Seconds(0))) && settled;
}

void ConsoleSession::tap(const std::string& target) {
  const auto view = resolver().resolve(target);
  if (!Interaction::tap(*view)) {
    throw CommandError("the tap on " + target + " reached nothing" + blockedReason(view.get()));
  }
}

void ConsoleSession::hold(const std::string& target) {
  const auto view = resolver().resolve(target);
  // Time passes only after a press that reached something, so a refused hold leaves the clock
  // where it was.
  if (!Interaction::longPress(*view, kHoldTime.count())) {
    throw CommandError("the press on " + target + " reached nothing" + blockedReason(view.get()));
  }
  passTime_(kHoldTime);
}

void ConsoleSession::swipe(const std::string& way, const std::string& target) {
  const auto towards = direction(way);
  // Without a target the swipe goes to the top screen's own view.
  const auto view = target.empty() ? topScreenView() : resolver().resolve(target);
  if (!Interaction::swipe(*view, towards)) {
    throw CommandError("nothing on " + (target.empty() ? "the screen" : target) + " answers a swipe " + way +
                       blockedReason(view.get()));
  }
}

void ConsoleSession::back() {
  const auto screen = topScreen(*window());
  const auto navigation = screen ? screen->navigationController() : nullptr;
  // A hidden bar counts as no bar, even when the controller sits in a navigation stack.
  if (!navigation || navigation->isNavigationBarHidden()) throw CommandError("no navigation bar is shown");
  bool pressed = false;
  // A custom left item is pressed in preference to the bar's own view named "navigationBack".
  if (const auto& item = screen->navigationItem().leftBarButtonItem()) {
    pressed = Interaction::tapItem(*item);
  } else if (const auto button = navigation->navigationBar()->findByIdentifier("navigationBack")) {
    pressed = Interaction::tap(*button);
  } else {
    throw CommandError("the navigation bar shows no back button");
  }
  if (!pressed) throw CommandError("the back button reached nothing" + blockedReason());
}

void ConsoleSession::type(const std::string& target, const std::string& text, bool asOnePaste) {
  const auto view = resolver().resolve(target);
  // Called only to refuse a view that takes no text; the reference it returns is not needed here.
  textInput(*view);
  const bool typed = asOnePaste ? Interaction::paste(*view, text) : Interaction::typeText(*view, text);
  if (!typed) throw CommandError(target + " takes no typing" + blockedReason(view.get()));
}

void ConsoleSession::clear(const std::string& target) {
  const auto view = resolver().resolve(target);
  auto& input = textInput(*view);
  focus(*view);
  // A field with a clear button is emptied in one step, as a person would.
  if (auto* field = dynamic_cast<platform::TextField*>(view.get()); field && field->showsClearButton()) {
    Interaction::clearText(*field);
    return;
  }
  // Without a clear button a person deletes key by key, until a key is refused.
  for (std::size_t left = input.textLength(); left > 0; left = input.textLength()) {
    Interaction::deleteBackward(*view);
    if (input.textLength() >= left) break;
  }
}

void ConsoleSession::pressReturn(const std::string& target) {
  const auto view = resolver().resolve(target);
  auto& field = textField(*view);
  focus(*view);
  if (!Interaction::pressReturn(field)) throw CommandError("the return key of " + target + " reached nothing");
}

void ConsoleSession::select(const std::string& tableName, const std::string& row) {
  const auto table = resolver().table(tableName);
  // The row number is checked as a whole number, then turned into a section and row by the
  // resolver, which also refuses a row the table lacks.
  const auto indexPath = TargetResolver::indexPathOfRow(*table, tableName, wholeNumber(row, "the row"));
  if (!Interaction::selectRow(*table, indexPath)) {
    throw CommandError("the selection in " + tableName + " reached nothing" + blockedReason(table.get()));
  }
}

void ConsoleSession::pressAlertButton(const std::string& button) {
  // An alert view is answered before any presented alert controller. Either way the button is
  // chosen by buttonIndex from the titles in order.
  if (const auto alert = platform::AlertView::topmostAlert()) {
    std::vector<std::string> titles;
    for (int i = 0; i < alert->numberOfButtons(); ++i) titles.push_back(alert->buttonTitleAtIndex(i));
    alert->pressButton(buttonIndex(titles, button));
    return;
  }
  if (const auto alert = presentedAlert(window()->rootViewController())) {
    std::vector<std::string> titles;
    for (const auto& action : alert->actions()) titles.push_back(action.title);
    alert->pressAction(static_cast<std::size_t>(buttonIndex(titles, button)));
    return;
  }
  throw CommandError("no alert is shown");
}

void ConsoleSession::locate(const Command& command) {
  const auto& a = command.arguments;
  const double latitude = number(a[0], "the latitude");
  const double longitude = number(a[1], "the longitude");
  // Bounds are inclusive: 90 and -180 pass, 90.5 is refused.
  if (std::fabs(latitude) > 90 || std::fabs(longitude) > 180) {
    throw CommandError("a position lies within latitude -90..90 and longitude -180..180");
  }
  // The optional third argument is the address given with the fix.
  position_.moveTo({latitude, longitude}, a.size() > 2 ? std::optional(a[2]) : std::nullopt);
}

void ConsoleSession::push(const std::string& json) {
  // Remote notifications are delivered straight to the application, as though they came from the
  // push service.
  platform::Application::shared().deliverRemoteNotification(jsonObject(json, "a notification is a JSON object, such as {\"aps\":{\"alert\":\"...\"}}"));
}

// A person answers the payment app, which then goes back to the app.
std::string ConsoleSession::answerPayment(const std::string& answer) {
  using Answer = platform::PaymentApp::Answer;
  // A static method, since the payment app's answer is shared by the whole process and needs no
  // session state.
  const std::map<std::string, Answer> answers{
      {"approve", Answer::Approve}, {"cancel", Answer::Cancel}, {"fail", Answer::Fail}};
  const auto chosen = answers.find(answer);
  if (chosen == answers.end()) throw CommandError("payment takes approve, cancel or fail, not \"" + answer + "\"");
  auto& app = platform::PaymentApp::shared();
  // Answering requires a payment the app has already sent, so an answer given before paying is
  // refused.
  if (!app.pending()) throw CommandError("no payment waits in the payment app: pay in the app first");
  return app.answer(chosen->second);
}

std::string ConsoleSession::open(const std::string& url) {
  // The URL is opened as if another app handed it over, under kSourceApplication.
  const bool handled = platform::Application::shared().openURLFromApplication(url, kSourceApplication);
  return handled ? "the app took the URL" : "the app did not take the URL";
}

void ConsoleSession::reportNetwork(const std::string& state) {
  if (state != "ok" && state != "down") throw CommandError("the network is ok or down, not \"" + state + "\"");
  const auto manager = platform::MapManager::current();
  if (!manager) throw CommandError("the map service has not been started");
  // "ok" reports code 0 and "down" reports kNetworkDownCode, the only two codes used.
  manager->reportNetworkState(state == "ok" ? 0 : kNetworkDownCode);
}

void ConsoleSession::postPushConnection(const std::string& event, const std::string& json) {
  using Event = platform::PushClient::ConnectionEvent;
  // Kept as an ordered list so the names can be matched one by one. The error message lists them
  // in the same order.
  static const std::vector<std::pair<std::string, Event>> events = {{"setup", Event::DidSetup},
                                                                     {"close", Event::DidClose},
                                                                     {"register", Event::DidRegister},
                                                                     {"login", Event::DidLogin},
                                                                     {"message", Event::DidReceiveMessage}};
  const auto found = std::find_if(events.begin(), events.end(), [&](const auto& known) { return known.first == event; });
  if (found == events.end()) {
    throw CommandError("the push client reports setup, close, register, login or message, not \"" + event + "\"");
  }
  // The JSON is optional: an empty argument posts an empty Json, anything else must be an object.
  const platform::Json userInfo = json.empty() ? platform::Json() : jsonObject(json, "the event's information is a JSON object");
  platform::PushClient::shared().postConnectionEvent(found->second, userInfo);
}

// What the reader read is told besides the drawing, since the reader may close at once.
std::string ConsoleSession::camera(const std::string& file) {
  std::vector<platform::ZBarSymbol> read;
  try {
    // A camera error is passed on as a CommandError with the same text, so the runner reports it
    // like any other refused command.
    read = platform::Camera::shared().showImageFile(file);
  } catch (const platform::CameraError& error) {
    throw CommandError(error.what());
  }
  if (read.empty()) return "the reader found no code it reads in the picture";
  std::string told = "the reader read";
  // Each symbol adds its type name and its quoted data, in the order the reader returned them.
  for (const auto& symbol : read) told += " " + symbol.typeName + " " + ViewText::quoted(symbol.data);
  return told;
}

}  // namespace movira
