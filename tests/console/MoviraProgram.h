#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TestFolders.h"

namespace movira::consoletest {

// One run of a program of the build to its end.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
  std::filesystem::path home;

  // The drawing that followed the command echoed as "> COMMAND" (its first echo from the
  // given one on), up to the next echo; the start-up drawing for an empty command.
  std::string after(const std::string& command) const;
  // The drawing after each echo of the command, in order.
  std::vector<std::string> everyAfter(const std::string& command) const;
};

// A person's steps to an order that a courier took and that was handed over: the send on
// the map screen, the courier's acceptance, then the menu's order list with the hand-over
// confirmed. The list is left on the screen.
std::vector<std::string> handedOverOrder();

enum class ScriptInput { File, StandardInput };

using testsupport::freshFolder;

// Runs $MOVIRA_BUILD_DIR/PROGRAM with the arguments (shell words), with neither a back end nor
// a home folder named in its environment but for the settings given (NAME=VALUE words).
ProgramRun runProgram(const std::string& program, const std::string& arguments, const std::string& settings = "");

// Runs movira in script mode, on its own local back end, with the script's lines and further
// options; in a home folder of its own unless one is given.
ProgramRun runMovira(const std::vector<std::string>& script, const std::string& options = "",
                     ScriptInput input = ScriptInput::File, const std::filesystem::path& home = {});

// A program of the build running on a pseudo-terminal, as a person starts it in a terminal
// window of 80 by 24.
class TerminalProgram {
 public:
  TerminalProgram(const std::string& program, const std::vector<std::string>& arguments);
  ~TerminalProgram();
  TerminalProgram(const TerminalProgram&) = delete;
  TerminalProgram& operator=(const TerminalProgram&) = delete;

  void type(const std::string& keys);
  void resize(unsigned short rows, unsigned short columns);
  // Reads what the program writes until the output from `from` on satisfies the condition,
  // for at most the bound; false when the bound ran out.
  bool waitFor(std::size_t from, const std::function<bool(const std::string&)>& condition,
               std::chrono::seconds bound = std::chrono::seconds(15));
  const std::string& output() const { return output_; }
  // Types the line and waits until the program has shown what came of it above the line
  // being typed (a drawing, a message, an error); answers that as plain text, or nothing when
  // nothing came within the bound.
  std::string command(const std::string& line, std::chrono::seconds bound = std::chrono::seconds(30));
  // Each text shown above the line being typed in the output from `from` on, as plain text.
  std::vector<std::string> shownSince(std::size_t from) const;
  // Sends the signal (none: waits for the program to end by itself) and answers the exit status.
  int end(int signal = 0);

 private:
  // Takes what came within the bound; false once the program has closed the terminal.
  bool readSome(std::chrono::milliseconds bound);

  pid_t pid_ = -1;
  int terminal_ = -1;
  std::string output_;
};

}  // namespace movira::consoletest
