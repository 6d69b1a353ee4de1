/*
 * Starts the built movira program as a child process for tests. runProgram and runMovira go
 * through the shell, feeding a script and capturing stdout and stderr in files of a fresh folder.
 * TerminalProgram runs it under an 80 by 24 pseudo-terminal, typing keys and gathering everything
 * written into output_. Callers note an offset into output_ and wait for text past it. Both ways
 * find the binary under MOVIRA_BUILD_DIR and remove MOVIRA_SERVER_URL and MOVIRA_HOME from the
 * child's environment, so only the given options choose the server and home. ProgramRun::after and
 * everyAfter cut captured output at the echoed "> command" lines.
 */
#include "MoviraProgram.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace movira::consoletest {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Single quotes make the shell take a path with spaces as one word.
std::string quotedForShell(const fs::path& path) { return "'" + path.string() + "'"; }

fs::path buildFolder() {
  const char* build = std::getenv("MOVIRA_BUILD_DIR");
  // A missing variable records a failure but carries on with the current folder.
  if (!build) ADD_FAILURE() << "MOVIRA_BUILD_DIR must name the build";
  return build ? build : ".";
}

// The program erases the line being typed before it shows a text, then types the prompt again.
constexpr std::string_view kErase = "\x1b[J";
constexpr std::string_view kPrompt = "\n> ";

// Each shown text starts after an erase sequence and runs up to and including the '\n' before the
// next prompt. The terminal writes "\r\n", so "\x1b[Jhello\r\n> " gives "hello\n". A text with no
// prompt after it is still being written, and scanning stops there.
std::vector<std::string> shownIn(std::string_view output) {
  std::vector<std::string> shown;
  for (auto at = output.find(kErase); at != std::string_view::npos; at = output.find(kErase, at)) {
    at += kErase.size();
    const auto end = output.find(kPrompt, at);
    if (end == std::string_view::npos) break;
    std::string text(output.substr(at, end + 1 - at));
    std::erase(text, '\r');
    shown.push_back(std::move(text));
  }
  return shown;
}

// A program ended by a signal has no exit code and counts as -1.
int exitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

// Returns what follows the first echo of the command, up to the next prompt, or to the end when no
// prompt follows. An empty command starts at the top of the output. A command never echoed gives
// "".
std::string ProgramRun::after(const std::string& command) const {
  std::size_t start = 0;
  if (!command.empty()) {
    const std::string echo = "> " + command + "\n";
    start = out.find(echo);
    if (start == std::string::npos) return "";
    start += echo.size();
  }
  const std::size_t end = out.find("\n> ", start);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::vector<std::string> ProgramRun::everyAfter(const std::string& command) const {
  std::vector<std::string> drawings;
  const std::string echo = "> " + command + "\n";
  // The search resumes after each echo. On the last drawing, find gives npos, and substr clamps
  // the length to the rest of the output.
  for (auto at = out.find(echo); at != std::string::npos; at = out.find(echo, at + echo.size())) {
    const auto start = at + echo.size();
    drawings.push_back(out.substr(start, out.find("\n> ", start) - start));
  }
  return drawings;
}

// A fixed script whose run ends with an order in the list after it was held and answered with 已发.
// Other tests start from the state it leaves.
std::vector<std::string> handedOverOrder() {
  return {
      "locate 39.9087 116.3975 北京市东城区东长安街1号",
      "tap send",
      "type phoneNumber 13812345678",
      "tap okButton",
      "wait 2",
      "wait 5",
      "wait 5",
      "alert 取消",
      "tap menu",
      "tap orders",
      "hold detaileView[0]",
      "alert 已发",
      "wait 2",
  };
}

// Each run gets a fresh folder, so outputs of earlier runs are never read. std::system blocks
// until the program exits. The settings sit between the env options and the program, so they are
// set for the child only.
ProgramRun runProgram(const std::string& program, const std::string& arguments, const std::string& settings) {
  const fs::path folder = freshFolder();
  const std::string command = "env -u MOVIRA_SERVER_URL -u MOVIRA_HOME " + settings + " " +
                              quotedForShell(buildFolder() / program) + " " + arguments + " > " + quotedForShell(folder / "out.txt") + " 2> " +
                              quotedForShell(folder / "err.txt");
  ProgramRun run;
  run.status = exitStatus(std::system(command.c_str()));
  run.out = readFile(folder / "out.txt");
  run.err = readFile(folder / "err.txt");
  return run;
}

ProgramRun runMovira(const std::vector<std::string>& script, const std::string& options, ScriptInput input,
                     const fs::path& home) {
  const fs::path folder = freshFolder();
  // The temporary stream is flushed and closed at the end of this statement, before the program is
  // started.
  std::ofstream(folder / "script.txt") << [&] {
    std::string text;
    for (const auto& line : script) text += line + "\n";
    return text;
  }();
  // Without a given home, each run gets an empty one of its own. Passing an earlier run's home
  // lets a second run see its data.
  const fs::path homeFolder = home.empty() ? folder / "home" : home;
  const std::string source = input == ScriptInput::File ? "--script " + quotedForShell(folder / "script.txt")
                                                        : "< " + quotedForShell(folder / "script.txt");
  ProgramRun run = runProgram("movira", "--home " + quotedForShell(homeFolder) + " " + options + " " + source);
  run.home = homeFolder;
  return run;
}

TerminalProgram::TerminalProgram(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string path = (buildFolder() / program).string();
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  // The child gets the pseudo-terminal as its terminal, already sized 80 by 24. The parent keeps
  // the other end in terminal_.
  pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    // argv points into path and arguments, which stay alive until execv replaces the process.
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    unsetenv("MOVIRA_SERVER_URL");
    unsetenv("MOVIRA_HOME");
    setenv("TERM", "xterm", 1);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit leaves at once, so the child never goes on into the
    // test's code or runs its destructors.
    _exit(127);
  }
  if (pid_ < 0) ADD_FAILURE() << "no pseudo-terminal";
}

TerminalProgram::~TerminalProgram() {
  // A child still running is killed and reaped, so no process outlives the test.
  if (pid_ > 0) end(SIGKILL);
  if (terminal_ >= 0) close(terminal_);
}

void TerminalProgram::type(const std::string& keys) {
  // A single write must take every key, or the test stops.
  ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

void TerminalProgram::resize(unsigned short rows, unsigned short columns) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  // Setting the size on the pseudo-terminal makes the kernel send SIGWINCH to the program, so it
  // can redraw for the new size.
  ioctl(terminal_, TIOCSWINSZ, &size);
}

// Returns true after data arrives or the wait runs out. Returns false only when read reports end
// or an error, as when the child's side of the terminal is closed.
bool TerminalProgram::readSome(std::chrono::milliseconds bound) {
  pollfd fd{terminal_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(bound.count())) <= 0) return true;
  char bytes[4096];
  const ssize_t got = read(terminal_, bytes, sizeof bytes);
  if (got <= 0) return false;
  output_.append(bytes, static_cast<std::size_t>(got));
  return true;
}

bool TerminalProgram::waitFor(std::size_t from, const std::function<bool(const std::string&)>& condition,
                              std::chrono::seconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  // from is clamped to the output's size, so an offset past the end checks an empty string rather
  // than throwing.
  const auto done = [&] { return condition(output_.substr(std::min(from, output_.size()))); };
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // A closed terminal brings nothing more.
    if (!readSome(left)) return done();
  }
  return true;
}

std::vector<std::string> TerminalProgram::shownSince(std::size_t from) const {
  return shownIn(std::string_view(output_).substr(std::min(from, output_.size())));
}

std::string TerminalProgram::command(const std::string& line, std::chrono::seconds bound) {
  const std::size_t mark = output_.size();
  // "\r" is the Enter key as a terminal sends it.
  type(line + "\r");
  // What was shown before the typed line was finished is no answer to it.
  std::size_t typed = std::string::npos;
  std::vector<std::string> shown;
  waitFor(mark, [&](const std::string& out) {
    // typed is found once and kept across calls: the echo of the finished line ends at the first
    // "\r\n" after mark.
    if (typed == std::string::npos) typed = out.find("\r\n");
    if (typed != std::string::npos) shown = shownIn(std::string_view(out).substr(typed));
    return !shown.empty();
  }, bound);
  // Returns the first text shown after the echo, or "" when none came before the bound.
  return shown.empty() ? "" : shown.front();
}

// Returns the exit code, or -1 when there is no child, it was ended by a signal, or it had to be
// killed. A signal of 0 sends nothing and only waits for the program to exit by itself.
int TerminalProgram::end(int signal) {
  if (pid_ <= 0) return -1;
  if (signal) kill(pid_, signal);
  int status = 0;
  pid_t ended = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // Reading on keeps a program that still writes from blocking on a full terminal.
  while ((ended = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) {
    readSome(std::chrono::milliseconds(20));
  }
  // Still running after 15 s: it is killed and waited for without a bound.
  if (ended == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  // Cleared so the destructor does not try to end the child again.
  pid_ = -1;
  return ended == 0 ? -1 : exitStatus(status);
}

}  // namespace movira::consoletest
