// movira-devserver: the local back end on its own, for pointing the app at it.
#include <signal.h>

#include <exception>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/DataFile.h"
#include "devserver/DevServer.h"
#include "devserver/Numbers.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/PrivateFolder.h"

namespace {

constexpr int kDefaultPort = 8080;
constexpr int kHighestPort = 65535;

// Holds what the command line set; a flag left out keeps these defaults, and data stays empty so
// the default file is resolved only after help and version are handled.
struct Arguments {
  std::string host = "127.0.0.1";
  int port = kDefaultPort;
  devserver::Options options;
  std::optional<std::string> data;
  bool help = false;
  bool version = false;
};

const char* const kUsage =
    "usage: movira-devserver [--port N] [--host H] [--data FILE] [--accept-after N]\n"
    "                        [--app-version V] [--seed S]\n"
    "  --port N           the port to listen on (default 8080; 0 takes a free one)\n"
    "  --host H           the address to listen on (default 127.0.0.1)\n"
    "  --data FILE        the SQLite file that keeps orders, points and couriers across starts\n"
    "                     (default $XDG_DATA_HOME/movira/devserver.sqlite3, else\n"
    "                     ~/.local/share/movira/devserver.sqlite3); :memory: keeps nothing.\n"
    "                     To start afresh, stop the server and delete FILE\n"
    "  --accept-after N   a courier accepts a send at its N-th poll (default 2)\n"
    "  --app-version V    the version the version check announces (default 2.0.5)\n"
    "  --seed S           couriers and their histories derive from S (default 1)\n"
    "  --help, --version  this text; the program's version\n";

// Accepts only what parseInteger reads within [lowest, highest] and otherwise throws a message
// naming the flag; for example --port 70000 fails as above 65535.
int wholeNumber(const std::string& name, const std::string& value, int lowest, int highest) {
  const auto number = devserver::parseInteger(value);
  if (!number || *number < lowest || *number > highest) {
    throw std::invalid_argument(name + " wants a whole number from " + std::to_string(lowest) + " to " +
                                std::to_string(highest) + ", not \"" + value + "\"");
  }
  return *number;
}

// The program's words. Throws std::invalid_argument.
Arguments parse(const std::vector<std::string>& words) {
  const auto line = platform::CommandLine::read(
      words, {"--host", "--port", "--accept-after", "--data", "--app-version", "--seed"});
  Arguments arguments;
  arguments.help = line.help;
  arguments.version = line.version;
  for (const auto& [name, value] : line.options) {
    if (name == "--host") arguments.host = value;
    if (name == "--data") arguments.data = value;
    if (name == "--app-version") arguments.options.version = value;
    if (name == "--port") arguments.port = wholeNumber(name, value, 0, kHighestPort);
    // Both are bounded to 0..INT32_MAX; for the seed the non-negative int widens to uint64, so
    // seeds above INT32_MAX cannot be given.
    if (name == "--accept-after") arguments.options.acceptAfterPolls = wholeNumber(name, value, 0, INT32_MAX);
    if (name == "--seed") arguments.options.seed = static_cast<std::uint64_t>(wholeNumber(name, value, 0, INT32_MAX));
  }
  return arguments;
}

// Beside the app's own data in the user's data folder, made when first needed.
std::string defaultDataFile() {
  namespace fs = std::filesystem;
  // XDG_DATA_HOME counts only when set and non-empty; otherwise HOME is used, and the current
  // directory if HOME is also unset or empty; for example HOME=/home/u gives
  // /home/u/.local/share/movira/devserver.sqlite3.
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const fs::path folder = data && *data ? fs::path(data) / "movira"
                                        : fs::path(home && *home ? home : ".") / ".local" / "share" / "movira";
  // A failure to make the folder is not reported here; the path is returned regardless.
  std::error_code ignored;
  platform::makePrivateFolders(folder, ignored);
  return (folder / "devserver.sqlite3").string();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments arguments;
  try {
    // argv + 1 skips the program's own name.
    arguments = parse(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::cerr << "movira-devserver: " << error.what() << "\n" << kUsage;
    // Status 2 marks a bad command line; failures to start below return 1.
    return 2;
  }
  // Help is checked first, so giving both --help and --version prints only the usage.
  if (arguments.help) {
    std::cout << kUsage;
    return 0;
  }
  if (arguments.version) {
    // It serves the app of the version it announces by default.
    std::cout << "movira-devserver " << devserver::Options().version << "\n";
    return 0;
  }
  // Blocked before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // The default folder is made only when --data is absent.
  arguments.options.dataFile = arguments.data ? *arguments.data : defaultDataFile();
  // Held in an optional so construction can sit inside a try block while the server lives on for
  // the rest of main.
  std::optional<devserver::DevServer> server;
  try {
    server.emplace(arguments.options);
  } catch (const devserver::DataFileError& error) {
    std::cerr << "movira-devserver: " << error.what() << "\n";
    return 1;
  }
  int port = 0;
  try {
    // Returns the port actually bound, which differs from the one asked for when it is 0.
    port = server->start(arguments.host, arguments.port);
  } catch (const devserver::ServingThreadsError& error) {
    std::cerr << "movira-devserver: " << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "movira-devserver: " << error.what() << " (another program may hold the port); "
              << "choose another with --port N, or --port 0 for a free one\n";
    return 1;
  }
  std::cerr << "movira-devserver: listening on port " << port << "; start the app on it with: movira --server "
            << server->baseUrl() << "\n";
  // Only the base URL goes to standard output, flushed at once, so a program reading it gets the
  // address; the readable notice goes to standard error.
  std::cout << server->baseUrl() << std::endl;
  int received = 0;
  // Blocks until SIGINT or SIGTERM arrives; which one does not matter, since either stops the
  // server and exits with 0.
  sigwait(&stopSignals, &received);
  server->stop();
  return 0;
}
