#include "console/StartChecks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "app/SharingConnections.h"
#include "backend/BrekkoApi.h"
#include "info/AboutView.h"
#include "info/QueryView.h"
#include "info/TrackingService.h"
#include "orders/AlixPayOrder.h"
#include "platform/foundation/PrivateFolder.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/net/UrlRequest.h"

namespace movira {

namespace {

namespace fs = std::filesystem;

// Long enough for a back end across a network, short enough not to hold the start.
constexpr platform::Seconds kAnswerBound{3.0};

using Problem = std::optional<std::string>;

Problem unless(bool fits, const char* form) {
  if (fits) return std::nullopt;
  return std::string("must be ") + form;
}

// An http or https URL with a host: one that the app can reach or open.
std::optional<platform::Url> webAddress(std::string_view text) {
  auto url = platform::Url::fromString(text);
  if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->host().empty()) return std::nullopt;
  return url;
}

// Read as the requests read it, so that no value that passes here is dropped there.
Problem secondsProblem(const std::string& value) {
  return unless(platform::timeoutFromSetting(value).has_value(), "a positive number of seconds, such as 2.5");
}

Problem byteCountProblem(const std::string& value) {
  return unless(platform::replyBytesFromSetting(value).has_value(),
                "a whole number of bytes from 1 to 2147483647, such as 1048576");
}

Problem phoneProblem(const std::string& value) {
  static const platform::RegularExpression digits("[0-9]+");
  return unless(digits.matchesWholeText(value), "digits only, such as 4008123456");
}

Problem webAddressProblem(const std::string& value) {
  return unless(webAddress(value).has_value(), "an http:// or https:// address with a host, such as https://host/page");
}

// The search's path and query are put right after it.
Problem trackingAddressProblem(const std::string& value) {
  const auto url = webAddress(value);
  return unless(url && !url->query() && value.find('#') == std::string::npos,
                "an http:// or https:// address with a host and no \"?\" or \"#\", such as http://host/rest/");
}

// The order carries it as it is, so it comes escaped: no ":" or "/" of its own.
Problem escapedWebAddressProblem(const std::string& value) {
  const auto decoded = value.find_first_of(":/") == std::string::npos ? platform::percentDecode(value) : std::nullopt;
  return unless(decoded && webAddress(*decoded),
                "an escaped http:// or https:// address with a host, such as http%3A%2F%2Fhost%2Fnotify");
}

// The about page writes to "mailto://" and the address: its host must be all that follows the "@".
Problem mailAddressProblem(const std::string& value) {
  const auto at = value.find('@');
  const auto url = platform::Url::fromString("mailto://" + value);
  return unless(at != 0 && at != std::string::npos && url && !url->host().empty() && url->host() == value.substr(at + 1),
                "NAME@HOST with no spaces, such as support@host");
}

// The settings whose form the README's table gives, in its order.
const std::pair<const char*, Problem (*)(const std::string&)> kSettingForms[] = {
    {kServerUrlSetting, serverAddressProblem},
    {platform::kHttpTimeoutSetting, secondsProblem},
    {platform::kHttpMaxReplyBytesSetting, byteCountProblem},
    {kAlipayNotifyUrlSetting, escapedWebAddressProblem},
    {kAlipayReturnUrlSetting, webAddressProblem},
    {kTrackingUrlSetting, trackingAddressProblem},
    {kServicePhoneSetting, phoneProblem},
    {kHomePageSetting, webAddressProblem},
    {kSupportEmailSetting, mailAddressProblem},
    {kWeiboRedirectUrlSetting, webAddressProblem},
    {kShareLinkSetting, webAddressProblem},
};

}  // namespace

std::optional<std::string> serverAddressProblem(const std::string& address) {
  const auto url = webAddress(address);
  if (!url) return "is not an http:// or https:// address, such as http://host:8080/qmx_server/";
  if (address.back() != '/' || url->query()) return "must end in \"/\", such as http://host:8080/qmx_server/";
  return std::nullopt;
}

std::optional<std::string> settingsProblem() {
  for (const auto& [name, form] : kSettingForms) {
    const std::string value = platform::Settings::get(name, "");
    if (value.empty()) continue;
    if (const auto problem = form(value)) return name + (" " + *problem);
  }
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
