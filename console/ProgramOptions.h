#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services/MapTypes.h"

namespace movira {

// The movira program's command line.
struct ProgramOptions {
  // The app's home folder (user defaults, log); sets MOVIRA_HOME.
  std::optional<std::string> home;
  // The back end's base address; without it (and without MOVIRA_SERVER_URL) the local back
  // end runs in the program.
  std::optional<std::string> server;
  // Where the simulated device is from the start.
  std::optional<platform::Coordinate> location;
  // Commands from this file instead of standard input.
  std::optional<std::string> script;
  bool help = false;
  bool version = false;

  // Each option as "--name VALUE" or "--name=VALUE". Throws std::invalid_argument, also for
  // a back-end address that the app cannot use.
  static ProgramOptions parse(const std::vector<std::string>& arguments);
  static std::string usage();
};

}  // namespace movira
