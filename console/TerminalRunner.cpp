#include "console/TerminalRunner.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <istream>
#include <ostream>
#include <thread>

#include "console/CommandParser.h"
#include "console/ConsoleSession.h"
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

void TerminalRunner::prompt() { out_ << "> " << std::flush; }

void TerminalRunner::drawIfChanged(bool always) {
  std::string drawing = ScreenDrawer::draw(platform::Window::keyWindow());
  if (!always && drawing == lastDrawing_) return;
  lastDrawing_ = std::move(drawing);
  out_ << "\n" << lastDrawing_;
}

bool TerminalRunner::handle(ConsoleSession& session, const std::string& line) {
  try {
    const auto command = CommandParser::parse(line);
    if (!command) {
      prompt();
      return true;
    }
    const auto outcome = session.perform(*command);
    if (outcome.quit) return false;
    if (!outcome.message.empty()) out_ << outcome.message << (outcome.message.back() == '\n' ? "" : "\n");
    drawIfChanged(true);
  } catch (const CommandError& error) {
    out_ << "error: " << error.what() << "\n";
  } catch (const std::exception& failure) {
    out_ << "the app failed: " << failure.what() << "\n";
  }
  prompt();
  return true;
}

int TerminalRunner::run(ConsoleSession& session) {
  auto& loop = platform::RunLoop::main();
  drawIfChanged(true);
  prompt();
  const auto redraw = platform::Timer::scheduled(kRedrawInterval, true, [this] {
    const std::string before = lastDrawing_;
    drawIfChanged(false);
    if (lastDrawing_ != before) prompt();
  });

  std::atomic<bool> done = false;
  std::thread reader([&] {
    std::string line;
    bool more = true;
    while (more && std::getline(in_, line)) loop.postAndWait([&] { more = handle(session, line); });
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
      out_ << "\nthe app failed: " << failure.what() << "\n";
      prompt();
    }
  }
  reader.join();
  redraw->invalidate();
  out_ << "\n";
  return 0;
}

}  // namespace movira
