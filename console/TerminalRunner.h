#pragma once

#include <iosfwd>
#include <string>

#include "platform/foundation/Clock.h"

namespace movira {

class ConsoleSession;

// Interactive mode, on the real clock: the main run loop runs on this thread while another
// thread reads the person's commands and hands each to the main thread. The screen is drawn
// after every command and again whenever it changes on its own (a reply, a timer).
class TerminalRunner {
 public:
  TerminalRunner(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // Runs until quit or the end of the input; answers the exit status.
  int run(ConsoleSession& session);

  // Real time goes by while the main loop keeps serving (wait and hold).
  static void letTimePass(platform::Seconds duration);

 private:
  // On the main thread: false when the person is done.
  bool handle(ConsoleSession& session, const std::string& line);
  void drawIfChanged(bool always);
  void prompt();

  std::istream& in_;
  std::ostream& out_;
  std::string lastDrawing_;
};

}  // namespace movira
