#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace movira::consoletest {

// One run of the real movira program in script mode, on its own local back end, with a
// home folder of its own.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
  std::filesystem::path home;

  // The drawing that followed the command echoed as "> COMMAND" (its first echo from the
  // given one on), up to the next echo; the start-up drawing for an empty command.
  std::string after(const std::string& command) const;
};

// A person's steps to an order that a courier took and that was handed over: the send on
// the map screen, the courier's acceptance, then the menu's order list with the hand-over
// confirmed. The list is left on the screen.
std::vector<std::string> handedOverOrder();

enum class ScriptInput { File, StandardInput };

// Runs $MOVIRA_BUILD_DIR/movira with the script's lines and further options.
ProgramRun runMovira(const std::vector<std::string>& script, const std::string& options = "",
                     ScriptInput input = ScriptInput::File);

}  // namespace movira::consoletest
