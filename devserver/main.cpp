// movira-devserver: the local back end on its own, for pointing the app at it.
#include <signal.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"
#include "devserver/Numbers.h"

namespace {

constexpr int kDefaultPort = 8080;

struct Arguments {
  std::string host = "127.0.0.1";
  int port = kDefaultPort;
  devserver::Options options;
};

void usage() {
  std::cerr << "usage: movira-devserver [--port N] [--host H] [--accept-after N] [--version V] "
               "[--seed S]\n";
}

std::optional<Arguments> parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string_view value = argv[++i];
    const auto integer = devserver::parseInteger(value);
    if (name == "--host") {
      arguments.host = value;
    } else if (name == "--version") {
      arguments.options.version = value;
    } else if (name == "--port" && integer && *integer >= 0 && *integer <= 65535) {
      arguments.port = *integer;
    } else if (name == "--accept-after" && integer && *integer >= 0) {
      arguments.options.acceptAfterPolls = *integer;
    } else if (name == "--seed" && integer && *integer >= 0) {
      arguments.options.seed = static_cast<std::uint64_t>(*integer);
    } else {
      return std::nullopt;
    }
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = parse(argc, argv);
  if (!arguments) {
    usage();
    return 2;
  }
  // Blocked before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  devserver::DevServer server(arguments->options);
  try {
    server.start(arguments->host, arguments->port);
  } catch (const std::exception& error) {
    std::cerr << "movira-devserver: " << error.what() << "\n";
    return 1;
  }
  std::cout << server.baseUrl() << std::endl;
  int received = 0;
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
