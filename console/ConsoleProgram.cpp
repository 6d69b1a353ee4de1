#include "console/ConsoleProgram.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "backend/BrekkoApi.h"
#include "backend/LocalPaymentKeys.h"
#include "console/ConsoleSession.h"
#include "console/LineEditor.h"
#include "console/LogFile.h"
#include "console/ProgramOptions.h"
#include "console/ScriptRunner.h"
#include "console/StartChecks.h"
#include "console/TerminalRunner.h"
#include "devserver/DevServer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/UrlRequest.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiState.h"

namespace movira {

namespace {

namespace fs = std::filesystem;

constexpr const char* kHomeSetting = "MOVIRA_HOME";
constexpr const char* kHistoryFile = "history";
constexpr const char* kBackEndData = "backend.sqlite3";

std::string version() { return platform::Bundle::main().infoValue("CFBundleShortVersionString").value_or(""); }

// A line for the person on standard error; what it carries from outside is tamed.
void tell(const std::string& text) { std::cerr << "movira: " << platform::terminalLine(text) << "\n"; }

// The local back end when no other is named; the app reaches it through the setting.
std::unique_ptr<devserver::DevServer> connectBackEnd(const std::optional<std::string>& homeProblem) {
  if (!platform::Settings::get(kServerUrlSetting, "").empty()) return nullptr;
  devserver::Options local;
  // Beside the user defaults; where the home folder cannot be written, it lasts as long as they do.
  if (!homeProblem) local.dataFile = (platform::UserDefaults::homeFolder() / kBackEndData).string();
  auto server = std::make_unique<devserver::DevServer>(local);
  server->start("127.0.0.1", 0);
  platform::Settings::set(kServerUrlSetting, server->baseUrl());
  useLocalPaymentKeys();
  return server;
}

// Log lines would break into the drawing on a terminal, so they go to a file: in the home
// folder when one is given, else (or when it cannot be written) with the user's other
// program state. Answers where they go.
std::string logToFileOnTerminal() {
  std::vector<fs::path> files;
  if (const auto home = platform::Settings::get(kHomeSetting, ""); !home.empty()) {
    files.push_back(fs::path(home) / "movira.log");
  }
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state) {
    files.push_back(fs::path(state) / "movira" / "movira.log");
  } else {
    const char* user = std::getenv("HOME");
    files.push_back(fs::path(user && *user ? user : ".") / ".local" / "state" / "movira" / "movira.log");
  }
  for (const auto& file : files)
    if (logToFile(file)) return file.string();
  return "standard error";
}

// Lets running work end and lets go of the app while the process's shared state still lives.
bool shutDown() {
  auto& loop = platform::RunLoop::main();
  // A request or a page's reading would otherwise hold the quit for as long as its time-out
  // or limits allow; the local back end still finishes the writes it has begun.
  const platform::Thread::Cancelling quitting;
  const bool settled = loop.settle(ScriptRunner::kSettleBound);
  if (platform::Application::shared().delegate()) platform::Application::shared().terminate();
  // The local back end stops once the session ends; it must not wait for our kept connection.
  platform::closeKeptConnections();
  loop.reset();
  platform::resetUiState();
  platform::NotificationCenter::defaultCenter().removeAll();
  return settled;
}

// Says once what will not work as the person may expect; the app starts all the same.
void tellStartProblems(const devserver::DevServer* localBackEnd, const std::optional<std::string>& homeProblem,
                       const std::string& logPlace) {
  if (homeProblem) {
    tell("the home folder " + platform::UserDefaults::homeFolder().string() + " cannot be written (" + *homeProblem +
         "): user defaults, history and the local back end's orders will not last; log lines go to " + logPlace);
  }
  if (const auto problem = localBackEnd ? std::nullopt : backEndProblem(platform::Settings::get(kServerUrlSetting, ""))) {
    tell(*problem);
  }
}

int runWith(const ProgramOptions& options, std::shared_ptr<platform::ApplicationDelegate> delegate) {
  std::ifstream scriptFile;
  if (options.script) {
    scriptFile.open(*options.script);
    if (!scriptFile) {
      tell("cannot read the script " + *options.script);
      return ScriptRunner::kCommandFailed;
    }
  }
  // The option stands for the setting, and has been checked as it was read.
  if (options.server) platform::Settings::set(kServerUrlSetting, *options.server);
  if (const auto problem = settingsProblem()) {
    tell(*problem);
    return ScriptRunner::kCommandFailed;
  }
  const bool interactive = !options.script && isatty(STDIN_FILENO);
  if (interactive) LineEditor::keepSignalsForReader();
  if (options.home) platform::Settings::set(kHomeSetting, *options.home);
  const std::string logPlace = interactive ? logToFileOnTerminal() : "standard error";
  // Runs follow each other in one file: each starts with a mark.
  if (interactive) {
    platform::logLine("---- movira " + version() + " starts, process " + std::to_string(::getpid()) + " ----");
  }
  const auto homeProblem = homeFolderProblem(platform::UserDefaults::homeFolder());
  const auto backEnd = connectBackEnd(homeProblem);
  const std::string backEndLine =
      "back end " + platform::Settings::get(kServerUrlSetting, "") + (backEnd ? " (local)" : "");
  tell(backEndLine);
  if (interactive) platform::logLine(backEndLine);
  tellStartProblems(backEnd.get(), homeProblem, logPlace);

  auto& loop = platform::RunLoop::main();
  loop.attachToCurrentThread();
  ConsoleSession::PassTime passTime = TerminalRunner::letTimePass;
  if (interactive) {
    tell((homeProblem ? "" : "log lines go to " + logPlace + "; ") + "help lists the commands, server the back end");
    if (!options.location) tell("the map waits for a position: locate LAT LON [ADDRESS]");
  } else {
    loop.setClock(std::make_shared<platform::ManualClock>());
    // Time stands still while the back end answers, as the script's reader would expect.
    passTime = [&loop](platform::Seconds duration) { loop.advanceSettling(duration); };
  }
  ConsoleSession session(passTime, DevicePosition(options.location), backEndLine);
  platform::Application::shared().launch(std::move(delegate));

  int status = 0;
  if (interactive) {
    session.deliverPosition();
    status = TerminalRunner(platform::UserDefaults::homeFolder() / kHistoryFile).run(session);
  } else {
    status = ScriptRunner(options.script ? scriptFile : std::cin, std::cout, std::cerr).run(session);
  }
  if (!shutDown()) {
    // A worker still waits on the network; it must not hold the exit.
    std::cout.flush();
    tell("stopped with work still running");
    std::_Exit(status);
  }
  return status;
}

}  // namespace

int runConsoleProgram(int argc, char** argv, std::shared_ptr<platform::ApplicationDelegate> delegate) {
  ProgramOptions options;
  try {
    options = ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    tell(error.what());
    std::cerr << ProgramOptions::usage();
    return ScriptRunner::kCommandFailed;
  }
  if (options.help) {
    std::cout << ProgramOptions::usage() << "\ncommands (help lists them with their arguments; README.md tells more):\n"
              << CommandParser::names();
    return 0;
  }
  if (options.version) {
    std::cout << "movira " << version() << "\n";
    return 0;
  }
  try {
    return runWith(options, std::move(delegate));
  } catch (const std::exception& failure) {
    tell(failure.what());
    return ScriptRunner::kAppFailed;
  }
}

}  // namespace movira
