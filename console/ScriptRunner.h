#pragma once

#include <iosfwd>
#include <string>

#include "console/EventLines.h"
#include "platform/foundation/Clock.h"

namespace movira {

class ConsoleSession;

// Script mode, on the manual clock: echoes each command as "> COMMAND", carries it out, lets
// the worker threads and the main loop settle (in real time, bounded), and draws the screen.
// Stops at the first command that cannot be carried out.
class ScriptRunner {
 public:
  // Exit statuses besides 0.
  static constexpr int kAppFailed = 1;
  static constexpr int kCommandFailed = 2;
  // Longer than one request's time-out, so a send or a poll always comes back in time.
  static constexpr platform::Seconds kSettleBound{20};

  ScriptRunner(std::istream& in, std::ostream& out, std::ostream& err) : in_(in), out_(out), err_(err) {}

  // Answers the exit status: 0 at the end of the script or at quit.
  int run(ConsoleSession& session);

 private:
  void settleAndDraw(const ConsoleSession& session);
  int stop(int status, int lineNumber, const std::string& reason);
  void echo(const std::string& line);
  // Everything written out passes here, tamed for the terminal.
  void print(const std::string& text);

  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  EventLines events_;
};

}  // namespace movira
