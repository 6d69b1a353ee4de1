#include "console/TerminalRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "console/CommandParser.h"
#include "console/ConsoleSession.h"
#include "console/LineEditor.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Window.h"

namespace movira {

namespace {

// How often the screen is looked at for changes of its own.
constexpr platform::Seconds kRedrawInterval{0.25};
constexpr std::chrono::milliseconds kPumpStep{10};
// How long a command may take to settle before it is drawn busy: long enough for the local
// back end's replies, short enough to feel at once.
constexpr platform::Seconds kQuietTime{0.3};

std::string asLine(const std::string& text) { return text.empty() || text.back() == '\n' ? text : text + "\n"; }

}  // namespace

void TerminalRunner::letTimePass(platform::Seconds duration) {
  auto& loop = platform::RunLoop::main();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(duration);
  for (;;) {
    loop.runUntilIdle();
    platform::Thread::joinFinished();
    const auto left = until - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds::zero()) return;
    std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(left, kPumpStep));
  }
}

void TerminalRunner::drawIfChanged(bool always) {
  std::string drawing = ScreenDrawer::draw(platform::Window::keyWindow());
  // New events are drawn under the screen once; their going is no change to draw again.
  const std::string events = events_.takeNew();
  if (!always && events.empty() && drawing == lastDrawing_) return;
  lastDrawing_ = std::move(drawing);
  editor_->show("\n" + lastDrawing_ + events);
}

bool TerminalRunner::handle(ConsoleSession& session, const std::string& line) {
  commandRunning_ = true;
  const bool more = carryOut(session, line);
  commandRunning_ = false;
  return more;
}

bool TerminalRunner::carryOut(ConsoleSession& session, const std::string& line) {
  try {
    const auto command = CommandParser::parse(line);
    if (!command) return true;
    const auto outcome = session.perform(*command);
    if (outcome.quit) return false;
    session.settle(kQuietTime);
    editor_->show(asLine(outcome.message));
    // The list of commands stays in view; a change of the screen is drawn all the same.
    drawIfChanged(command->kind != CommandKind::Help && command->kind != CommandKind::Server);
  } catch (const CommandError& error) {
    editor_->show(std::string("error: ") + error.what() + "\n");
  } catch (const std::exception& failure) {
    editor_->show(std::string("the app failed: ") + failure.what() + "\n");
  }
  return true;
}

int TerminalRunner::run(ConsoleSession& session) {
  auto& loop = platform::RunLoop::main();
  LineEditor editor("> ", historyFile_, [this, &loop] { loop.post([this] { drawIfChanged(true); }); });
  editor_ = &editor;
  drawIfChanged(true);
  const auto redraw = platform::Timer::scheduled(kRedrawInterval, true, [this] {
    if (!commandRunning_) drawIfChanged(false);
  });

  std::atomic<bool> done = false;
  std::thread reader([&] {
    bool more = true;
    while (more) {
      const auto line = editor.readLine();
      if (!line) break;
      loop.postAndWait([&] { more = handle(session, *line); });
    }
    loop.post([&] {
      done = true;
      loop.stop();
    });
  });
  // A fault of the app while it runs on its own is told, and the app goes on.
  while (!done) {
    try {
      loop.run();
    } catch (const std::exception& failure) {
      editor.show(std::string("\nthe app failed: ") + failure.what() + "\n");
    }
  }
  reader.join();
  redraw->invalidate();
  // A redraw the reader asked for last still finds this runner.
  loop.runUntilIdle();
  editor.show("\n");
  editor.flush();
  editor_ = nullptr;
  return 0;
}

}  // namespace movira
