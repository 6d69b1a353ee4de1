/*
 * Runs a script of console commands: after a first settle and drawing, each line is parsed,
 * echoed, performed and followed by a new drawing. The first command error or app exception stops
 * the run with kCommandFailed or kAppFailed; the end of input or a quit command returns 0.
 */
#include "console/ScriptRunner.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "console/CommandParser.h"
#include "console/ConsoleSession.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Window.h"

namespace movira {

void ScriptRunner::settleAndDraw(const ConsoleSession& session) {
  // A session that does not settle in time is drawn anyway, after a note.
  if (!session.settle(kSettleBound)) {
    print("(still busy after " + platform::formatFixed(kSettleBound.count(), 0) + " s)\n");
  }
  print(ScreenDrawer::draw(platform::Window::keyWindow()) + events_.takeNew() + "\n");
  out_.flush();
}

// The command stays on its one line, whatever it holds.
void ScriptRunner::echo(const std::string& line) { print("> " + platform::terminalLine(line) + "\n"); }

void ScriptRunner::print(const std::string& text) { out_ << platform::terminalLines(text); }

int ScriptRunner::stop(int status, int lineNumber, const std::string& reason) {
  print("error: " + reason + "\n");
  print("stopped at line " + std::to_string(lineNumber) + "\n");
  out_.flush();
  // The same reason also goes to the error stream, so it is seen even when the output is
  // redirected.
  err_ << "movira: script stopped at line " << lineNumber << ": " << platform::terminalLine(reason) << std::endl;
  return status;
}

int ScriptRunner::run(ConsoleSession& session) {
  try {
    settleAndDraw(session);
  } catch (const std::exception& failure) {
    return stop(kAppFailed, 0, std::string("the app failed while starting: ") + failure.what());
  }
  std::string line;
  for (int lineNumber = 1; std::getline(in_, line); ++lineNumber) {
    try {
      std::optional<Command> command;
      try {
        command = CommandParser::parse(line);
      } catch (const CommandError&) {
        echo(line);
        throw;
      }
      // Lines that parse to no command are neither echoed nor followed by a drawing.
      if (!command) continue;
      echo(line);
      const auto outcome = session.perform(*command);
      if (!outcome.message.empty()) print(outcome.message + (outcome.message.back() == '\n' ? "" : "\n"));
      // A quit command ends the run with 0 and no further drawing.
      if (outcome.quit) return 0;
      settleAndDraw(session);
    } catch (const CommandError& error) {
      return stop(kCommandFailed, lineNumber, error.what());
    } catch (const std::exception& failure) {
      return stop(kAppFailed, lineNumber, std::string("the app failed: ") + failure.what());
    }
  }
  return 0;
}

}  // namespace movira
