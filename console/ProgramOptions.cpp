/*
 * Turns the program's arguments into ProgramOptions, checking each value as it is read so that a
 * bad one throws std::invalid_argument with a message naming the option. platform::CommandLine
 * does the generic reading of names and values, and each known name's value gets its meaning here.
 */
#include "console/ProgramOptions.h"

#include <cmath>
#include <stdexcept>

#include "console/StartChecks.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Text.h"

namespace movira {

namespace {

// Any text that parseNumber rejects ends the parse, and the message shows that text in quotes.
double degrees(const std::string& text) {
  const auto value = platform::parseNumber(text);
  if (!value) throw std::invalid_argument("--location wants LAT,LON in degrees, not \"" + text + "\"");
  return *value;
}

platform::Coordinate position(const std::string& text) {
  // The text is split at the first comma: what comes before it is the latitude, and everything
  // after it is the longitude.
  const auto comma = text.find(',');
  if (comma == std::string::npos) throw std::invalid_argument("--location wants LAT,LON, such as 39.9087,116.3975");
  const platform::Coordinate coordinate{degrees(text.substr(0, comma)), degrees(text.substr(comma + 1))};
  // The bounds are inclusive, so 90,180 and -90,-180 pass while 90.5,0 throws.
  if (std::fabs(coordinate.latitude) > 90 || std::fabs(coordinate.longitude) > 180) {
    throw std::invalid_argument("--location lies outside latitude -90..90 or longitude -180..180");
  }
  return coordinate;
}

}  // namespace

ProgramOptions ProgramOptions::parse(const std::vector<std::string>& arguments) {
  // These are the four names that take a value; help and version come back as flags.
  const auto line = platform::CommandLine::read(arguments, {"--home", "--server", "--location", "--script"});
  ProgramOptions options;
  options.help = line.help;
  options.version = line.version;
  for (const auto& [name, value] : line.options) {
    if (name == "--home") options.home = value;
    if (name == "--server") {
      // The address is checked before it is stored, and the problem text follows "--server " in
      // the message.
      if (const auto problem = serverAddressProblem(value)) throw std::invalid_argument("--server " + *problem);
      options.server = value;
    }
    if (name == "--script") options.script = value;
    if (name == "--location") options.location = position(value);
  }
  return options;
}

std::string ProgramOptions::usage() {
  return "usage: movira [--home DIR] [--server URL] [--location LAT,LON] [--script FILE]\n"
         "  --home DIR          the app's home folder (user defaults, history, log);\n"
         "                      else MOVIRA_HOME\n"
         "  --server URL        the back end, such as http://host:8080/qmx_server/;\n"
         "                      else MOVIRA_SERVER_URL, else one inside the program\n"
         "  --location LAT,LON  where the device is: whoever locates finds it there\n"
         "  --script FILE       run the commands of FILE, as a script on standard input\n"
         "  --help, --version   this text; the program's version\n";
}

}  // namespace movira
