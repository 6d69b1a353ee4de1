#include "console/StartChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/Url.h"
#include "platform/net/UrlRequest.h"

namespace movira {

namespace {

namespace fs = std::filesystem;

// Long enough for a back end across a network, short enough not to hold the start.
constexpr platform::Seconds kAnswerBound{3.0};

}  // namespace

std::optional<std::string> serverAddressProblem(const std::string& address) {
  const auto url = platform::Url::fromString(address);
  if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->host().empty()) {
    return "is not an http:// or https:// address, such as http://host:8080/qmx_server/";
  }
  if (address.back() != '/' || url->query()) return "must end in \"/\", such as http://host:8080/qmx_server/";
  return std::nullopt;
}

std::optional<std::string> homeFolderProblem(const fs::path& home) {
  std::error_code error;
  platform::makePrivateFolders(home, error);
  if (error) return error.message();
  const fs::path probe = home / (".write-test-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  fs::remove(probe, error);
  return std::nullopt;
}

std::optional<std::string> backEndProblem(const std::string& address) {
  platform::UrlRequest request{address};
  request.timeout = kAnswerBound;
  if (platform::sendSynchronousRequest(request)) return std::nullopt;
  return "the back end at " + address + " does not answer; the app runs all the same, without couriers or orders";
}

}  // namespace movira
