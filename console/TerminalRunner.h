#pragma once

#include <filesystem>
#include <string>

#include "console/EventLines.h"
#include "platform/foundation/Clock.h"

namespace movira {

class ConsoleSession;
class LineEditor;

// Interactive mode, on the real clock: the main run loop runs on this thread while another
// thread reads the person's lines (edited, with history) and hands each to the main thread.
// The screen is drawn after every command, again whenever it changes on its own (a reply, a
// timer) and when the terminal's size changes, always above the line being typed. A command
// is drawn once it has settled; one still busy after 0.3 s is drawn busy, and its
// outcome when it comes.
class TerminalRunner {
 public:
  explicit TerminalRunner(std::filesystem::path historyFile) : historyFile_(std::move(historyFile)) {}

  // Runs until quit or the end of the input; answers the exit status.
  int run(ConsoleSession& session);

  // Real time goes by while the main loop keeps serving (wait and hold).
  static void letTimePass(platform::Seconds duration);

 private:
  // On the main thread: false when the person is done.
  bool handle(ConsoleSession& session, const std::string& line);
  bool carryOut(ConsoleSession& session, const std::string& line);
  void drawIfChanged(bool always);

  std::filesystem::path historyFile_;
  LineEditor* editor_ = nullptr;
  std::string lastDrawing_;
  // While a command runs, the states it passes through are not drawn by themselves.
  bool commandRunning_ = false;
  EventLines events_;
};

}  // namespace movira
