#include "MoviraProgram.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace movira::consoletest {

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string quotedForShell(const fs::path& path) { return "'" + path.string() + "'"; }

}  // namespace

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

ProgramRun runMovira(const std::vector<std::string>& script, const std::string& options, ScriptInput input) {
  static std::atomic<int> runs = 0;
  const char* buildDir = std::getenv("MOVIRA_BUILD_DIR");
  const char* testHome = std::getenv("MOVIRA_HOME");
  if (!buildDir || !testHome) {
    ADD_FAILURE() << "MOVIRA_BUILD_DIR and MOVIRA_HOME must name the build and the test's home folder";
    return {};
  }
  const fs::path folder = fs::path(testHome) / ("run" + std::to_string(++runs));
  fs::create_directories(folder);
  ProgramRun run;
  run.home = folder / "home";

  std::ofstream(folder / "script.txt") << [&] {
    std::string text;
    for (const auto& line : script) text += line + "\n";
    return text;
  }();
  const std::string source = input == ScriptInput::File ? "--script " + quotedForShell(folder / "script.txt")
                                                        : "< " + quotedForShell(folder / "script.txt");
  // The program must start its own back end, whatever this process was told.
  const std::string command = "env -u MOVIRA_SERVER_URL -u MOVIRA_HOME " +
                              quotedForShell(fs::path(buildDir) / "movira") + " --home " + quotedForShell(run.home) +
                              " " + options + " " + source + " > " + quotedForShell(folder / "out.txt") + " 2> " +
                              quotedForShell(folder / "err.txt");
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = readFile(folder / "out.txt");
  run.err = readFile(folder / "err.txt");
  return run;
}

}  // namespace movira::consoletest
