#include "console/ConsoleProgram.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <mutex>

#include "backend/LocalPaymentKeys.h"
#include "console/ConsoleSession.h"
#include "console/LineEditor.h"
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
#include "platform/foundation/UserDefaults.h"
#include "platform/net/UrlRequest.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiState.h"

namespace movira {

namespace {

namespace fs = std::filesystem;

constexpr const char* kServerSetting = "MOVIRA_SERVER_URL";
constexpr const char* kHomeSetting = "MOVIRA_HOME";
constexpr const char* kHistoryFile = "history";

// The local back end when no other is named; the app reaches it through the setting.
std::unique_ptr<devserver::DevServer> connectBackEnd(const ProgramOptions& options) {
  if (options.server) {
    platform::Settings::set(kServerSetting, *options.server);
    return nullptr;
  }
  if (!platform::Settings::get(kServerSetting, "").empty()) return nullptr;
  auto server = std::make_unique<devserver::DevServer>();
  server->start("127.0.0.1", 0);
  platform::Settings::set(kServerSetting, server->baseUrl());
  useLocalPaymentKeys();
  return server;
}

// Log lines would break into the drawing on a terminal, so they go to a file: in the home
// folder when one is given, else with the user's other program state.
fs::path logFile() {
  if (const auto home = platform::Settings::get(kHomeSetting, ""); !home.empty()) return fs::path(home) / "movira.log";
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state)
    return fs::path(state) / "movira" / "movira.log";
  const char* user = std::getenv("HOME");
  return fs::path(user && *user ? user : ".") / ".local" / "state" / "movira" / "movira.log";
}

void logToFile(const fs::path& file) {
  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  struct Sink {
    std::mutex mutex;
    std::ofstream stream;
  };
  auto sink = std::make_shared<Sink>();
  sink->stream.open(file, std::ios::app);
  platform::setLogSink([sink](const std::string& line) {
    std::lock_guard lock(sink->mutex);
    sink->stream << line << std::endl;
  });
}

// Lets running work end and lets go of the app while the process's shared state still lives.
bool shutDown() {
  auto& loop = platform::RunLoop::main();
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
void tellStartProblems(const devserver::DevServer* localBackEnd) {
  const auto home = platform::UserDefaults::homeFolder();
  if (const auto problem = homeFolderProblem(home)) {
    std::cerr << "movira: the home folder " << home.string() << " cannot be written (" << *problem
              << "): what the app keeps there (user defaults, history, log) will not last\n";
  }
  if (const auto problem = localBackEnd ? std::nullopt : backEndProblem(platform::Settings::get(kServerSetting, ""))) {
    std::cerr << "movira: " << *problem << "\n";
  }
}

int runWith(const ProgramOptions& options, std::shared_ptr<platform::ApplicationDelegate> delegate) {
  std::ifstream scriptFile;
  if (options.script) {
    scriptFile.open(*options.script);
    if (!scriptFile) {
      std::cerr << "movira: cannot read the script " << *options.script << "\n";
      return ScriptRunner::kCommandFailed;
    }
  }
  const std::string namedServer = platform::Settings::get(kServerSetting, "");
  if (const auto problem = namedServer.empty() || options.server ? std::nullopt : serverAddressProblem(namedServer)) {
    std::cerr << "movira: " << kServerSetting << " " << *problem << "\n";
    return ScriptRunner::kCommandFailed;
  }
  const bool interactive = !options.script && isatty(STDIN_FILENO);
  if (interactive) LineEditor::keepSignalsForReader();
  if (options.home) platform::Settings::set(kHomeSetting, *options.home);
  const auto backEnd = connectBackEnd(options);
  std::cerr << "movira: back end " << platform::Settings::get(kServerSetting, "") << (backEnd ? " (local)" : "")
            << "\n";
  tellStartProblems(backEnd.get());

  auto& loop = platform::RunLoop::main();
  loop.attachToCurrentThread();
  ConsoleSession::PassTime passTime = TerminalRunner::letTimePass;
  if (interactive) {
    const fs::path log = logFile();
    logToFile(log);
    std::cerr << "movira: log lines go to " << log.string() << "; help lists the commands\n";
    if (!options.location) std::cerr << "movira: the map waits for a position: locate LAT LON [ADDRESS]\n";
  } else {
    loop.setClock(std::make_shared<platform::ManualClock>());
    // Time stands still while the back end answers, as the script's reader would expect.
    passTime = [&loop](platform::Seconds duration) { loop.advanceSettling(duration); };
  }
  ConsoleSession session(passTime, DevicePosition(options.location));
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
    std::cerr << "movira: stopped with work still running\n";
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
    std::cerr << "movira: " << error.what() << "\n" << ProgramOptions::usage();
    return ScriptRunner::kCommandFailed;
  }
  if (options.help) {
    std::cout << ProgramOptions::usage() << "\ncommands:\n" << CommandParser::usage();
    return 0;
  }
  if (options.version) {
    std::cout << "movira " << platform::Bundle::main().infoValue("CFBundleShortVersionString").value_or("") << "\n";
    return 0;
  }
  try {
    return runWith(options, std::move(delegate));
  } catch (const std::exception& failure) {
    std::cerr << "movira: " << failure.what() << "\n";
    return ScriptRunner::kAppFailed;
  }
}

}  // namespace movira
