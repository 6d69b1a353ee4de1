#pragma once

#include <functional>
#include <memory>
#include <string>

#include "console/CommandParser.h"
#include "console/DevicePosition.h"
#include "platform/foundation/Clock.h"

namespace platform {
class View;
class Window;
}  // namespace platform

namespace movira {

class TargetResolver;

// Carries out a person's commands on the running application, on the main thread, through
// the platform's own entries: the person's actions on views, alert buttons, the location
// source, remote notifications, URLs from other apps, and the reports of the map service and
// the push client.
class ConsoleSession {
 public:
  // How time passes for wait and hold: the manual clock moves, or real time goes by.
  using PassTime = std::function<void(platform::Seconds)>;

  struct Outcome {
    bool quit = false;
    // A few words for the person besides the drawing (the command list, an answer).
    std::string message;
  };

  // The back end as told at start, told again on request.
  ConsoleSession(PassTime passTime, DevicePosition position, std::string backEnd = "")
      : passTime_(std::move(passTime)), position_(std::move(position)), backEnd_(std::move(backEnd)) {}

  // Throws CommandError when the command cannot be carried out. The device's position is
  // handed on afterwards, as to whoever locates at any time.
  Outcome perform(const Command& command);
  void deliverPosition() const { position_.deliver(); }
  // Lets the worker threads and the main loop settle, within the bound in real time; what
  // settling brought (a screen that locates again) finds the device too. False when the
  // bound ran out first.
  bool settle(platform::Seconds bound) const;

 private:
  std::shared_ptr<platform::Window> window() const;
  TargetResolver resolver() const;
  std::shared_ptr<platform::View> topScreenView() const;

  void tap(const std::string& target);
  void hold(const std::string& target);
  void swipe(const std::string& direction, const std::string& target);
  void back();
  void type(const std::string& target, const std::string& text, bool asOnePaste);
  void clear(const std::string& target);
  void pressReturn(const std::string& target);
  void select(const std::string& table, const std::string& row);
  void pressAlertButton(const std::string& button);
  void locate(const Command& command);
  void push(const std::string& json);
  std::string open(const std::string& url);
  void reportNetwork(const std::string& state);
  void postPushConnection(const std::string& event, const std::string& json);
  std::string camera(const std::string& file);
  static std::string answerPayment(const std::string& answer);

  PassTime passTime_;
  DevicePosition position_;
  std::string backEnd_;
};

}  // namespace movira
