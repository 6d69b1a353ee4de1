#include "console/ScriptRunner.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "console/CommandParser.h"
#include "console/ConsoleSession.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Window.h"

namespace movira {

void ScriptRunner::settleAndDraw(const ConsoleSession& session) {
  auto& loop = platform::RunLoop::main();
  bool settled = loop.settle(kSettleBound);
  // What settling brought (a screen that locates again) finds the device too.
  session.deliverPosition();
  settled = loop.settle(kSettleBound) && settled;
  if (!settled) out_ << "(still busy after " << kSettleBound.count() << " s)\n";
  out_ << ScreenDrawer::draw(platform::Window::keyWindow()) << events_.takeNew() << std::endl;
}

int ScriptRunner::stop(int status, int lineNumber, const std::string& reason) {
  out_ << "error: " << reason << "\n";
  out_ << "stopped at line " << lineNumber << std::endl;
  err_ << "movira: script stopped at line " << lineNumber << ": " << reason << std::endl;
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
        out_ << "> " << line << "\n";
        throw;
      }
      if (!command) continue;
      out_ << "> " << line << "\n";
      const auto outcome = session.perform(*command);
      if (!outcome.message.empty()) out_ << outcome.message << (outcome.message.back() == '\n' ? "" : "\n");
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
