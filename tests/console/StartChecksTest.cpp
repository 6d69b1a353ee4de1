// The settings that have a form are checked before the app starts: a value out of its form is
// told with the setting's name and what it must be.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/StartChecks.h"
#include "platform/foundation/Settings.h"
#include "platform/net/UrlRequest.h"

namespace movira::consoletest {
namespace {

using platform::Settings;

// Sets one setting, takes the problem that settingsProblem finds over all settings, then unsets it
// again before returning. The problem is taken while the value is still set, and the unset keeps a
// refused value from showing up in the cases that follow.
std::optional<std::string> problemWith(const std::string& name, const std::string& value) {
  Settings::set(name, value);
  auto problem = settingsProblem();
  Settings::set(name, std::nullopt);
  return problem;
}

// Each case sets one setting on its own, so any problem found comes from that setting alone.
TEST(StartChecksTest, TellsEachSettingOutOfItsForm) {
  // The expected problem is the setting's name, a space, then one of these texts. For example,
  // "abc" for the timeout must give "MOVIRA_HTTP_TIMEOUT must be a positive number of seconds,
  // such as 2.5".
  const std::string seconds = "must be a positive number of seconds, such as 2.5";
  const std::string bytes = "must be a whole number of bytes from 1 to 2147483647, such as 1048576";
  const std::string digits = "must be digits only, such as 4008123456";
  const std::string web = "must be an http:// or https:// address with a host, such as https://host/page";
  const std::string rest = "must be an http:// or https:// address with a host and no \"?\" or \"#\", such as http://host/rest/";
  const std::string escaped = "must be an escaped http:// or https:// address with a host, such as http%3A%2F%2Fhost%2Fnotify";
  const std::string mail = "must be NAME@HOST with no spaces, such as support@host";
  // The server address is the one form whose text reads "is not" instead of "must be"; the
  // comparison at the loop still joins it to the name with a single space.
  const std::string server = "is not an http:// or https:// address, such as http://host:8080/qmx_server/";
  // The empty string marks a value that must pass with no problem at all; the loop tests this with
  // empty().
  const std::string usable;
  struct Case {
    std::string name, value;
    // A reference to one of the strings above, which are declared before the cases and so outlive
    // them.
    const std::string& problem;
  };
  const std::vector<Case> cases = {
      {"MOVIRA_SERVER_URL", "https://host:8443/qmx_server/", usable},
      {"MOVIRA_SERVER_URL", "localhost:8080/qmx_server/", server},
      {"MOVIRA_HTTP_TIMEOUT", "2.5", usable},
      {"MOVIRA_HTTP_TIMEOUT", "0.001", usable},
      {"MOVIRA_HTTP_TIMEOUT", "abc", seconds},
      {"MOVIRA_HTTP_TIMEOUT", "0", seconds},
      {"MOVIRA_HTTP_TIMEOUT", "-1", seconds},
      {"MOVIRA_HTTP_TIMEOUT", "inf", seconds},
      {"MOVIRA_HTTP_TIMEOUT", "2s", seconds},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "1", usable},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "2147483647", usable},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "2147483648", bytes},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "-5", bytes},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "0", bytes},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "1.5", bytes},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "1e6", bytes},
      {"MOVIRA_SERVICE_PHONE", "4008123456", usable},
      {"MOVIRA_SERVICE_PHONE", "123?x=1#a", digits},
      {"MOVIRA_SERVICE_PHONE", "400 666 8888", digits},
      {"MOVIRA_SERVICE_PHONE", "+864008123456", digits},
      {"MOVIRA_SERVICE_PHONE", "４００８１２３４５６", digits},
      {"MOVIRA_HOME_PAGE", "http://movira.example/about?from=app", usable},
      {"MOVIRA_HOME_PAGE", "javascript:alert(1)", web},
      {"MOVIRA_HOME_PAGE", "ftp://movira.example/", web},
      {"MOVIRA_HOME_PAGE", "http:///about", web},
      {"MOVIRA_HOME_PAGE", "movira.example/about", web},
      {"MOVIRA_HOME_PAGE", "http://movira.example/首页", web},
      {"MOVIRA_ALIPAY_RETURN_URL", "https://m.movira.example", usable},
      {"MOVIRA_ALIPAY_RETURN_URL", "https://m.movira.example/\"x", web},
      {"MOVIRA_SHARE_LINK", "https://movira.example/app", usable},
      {"MOVIRA_SHARE_LINK", "mailto:share@movira.example", web},
      {"MOVIRA_WEIBO_REDIRECT_URL", "https://movira.example/weibo", usable},
      {"MOVIRA_WEIBO_REDIRECT_URL", "movira", web},
      {"MOVIRA_TRACKING_URL", "http://127.0.0.1:8080/rest/", usable},
      {"MOVIRA_TRACKING_URL", "https://track.example/api/rest/", usable},
      {"MOVIRA_TRACKING_URL", "ftp://x/rest/", rest},
      {"MOVIRA_TRACKING_URL", "http://x/rest", usable},
      {"MOVIRA_TRACKING_URL", "http://x:8080/", usable},
      {"MOVIRA_TRACKING_URL", "http://x/rest/?a=/rest/", rest},
      {"MOVIRA_TRACKING_URL", "http://x/rest/#/rest/", rest},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "http%3A%2F%2Fpay.movira.example%2Fnotify", usable},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "https%3a%2f%2fpay.movira.example%3A8443%2Fnotify%3Fa%3D1", usable},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "http://pay.movira.example/notify", escaped},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "javascript%3Aalert(1)", escaped},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "http%3A%2F%2F%2Fnotify", escaped},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "http%3A%2F%2Fpay.movira.example%2F%22", escaped},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "http%3A%2F%2Fpay%zz", escaped},
      {"MOVIRA_SUPPORT_EMAIL", "help@movira.example", usable},
      {"MOVIRA_SUPPORT_EMAIL", "support@localhost", usable},
      {"MOVIRA_SUPPORT_EMAIL", "help desk@movira.example", mail},
      {"MOVIRA_SUPPORT_EMAIL", "help@movira.example ", mail},
      {"MOVIRA_SUPPORT_EMAIL", "help\t@movira.example", mail},
      {"MOVIRA_SUPPORT_EMAIL", "help.movira.example", mail},
      {"MOVIRA_SUPPORT_EMAIL", "@movira.example", mail},
      {"MOVIRA_SUPPORT_EMAIL", "help@", mail},
      {"MOVIRA_SUPPORT_EMAIL", "help@desk@movira.example", mail},
      {"MOVIRA_SUPPORT_EMAIL", "help@movira.example/x", mail},
      {"MOVIRA_SUPPORT_EMAIL", "help@movira.example:25", mail},
  };
  for (const auto& c : cases) {
    const auto problem = problemWith(c.name, c.value);
    // An empty expected text means no problem; any other text must match the whole message
    // exactly.
    if (c.problem.empty()) {
      EXPECT_EQ(problem, std::nullopt) << c.name << "=" << c.value;
    } else {
      // The streamed name=value pair says which case failed, because a single test runs every
      // case.
      EXPECT_EQ(problem, c.name + " " + c.problem) << c.name << "=" << c.value;
    }
  }
}

// Unset or empty, as every reader of these settings takes an empty one, each keeps its default.
TEST(StartChecksTest, AnEmptySettingIsUnset) {
  // With nothing set, every setting keeps its default and the check finds nothing.
  EXPECT_EQ(settingsProblem(), std::nullopt);
  for (const char* name : {"MOVIRA_SERVER_URL", "MOVIRA_HTTP_TIMEOUT", "MOVIRA_HTTP_MAX_REPLY_BYTES",
                           "MOVIRA_SERVICE_PHONE", "MOVIRA_HOME_PAGE", "MOVIRA_TRACKING_URL", "MOVIRA_SUPPORT_EMAIL",
                           "MOVIRA_ALIPAY_NOTIFY_URL", "MOVIRA_ALIPAY_RETURN_URL", "MOVIRA_SHARE_LINK",
                           "MOVIRA_WEIBO_REDIRECT_URL"}) {
    // An empty value is taken as unset, so no form check applies to it.
    EXPECT_EQ(problemWith(name, ""), std::nullopt) << name;
  }
}

// A number that passes at start is the one the requests then use, never silently dropped.
TEST(StartChecksTest, TakesTheNumbersTheRequestsUse) {
  // Each value must either be refused at start, or be read back unchanged by maxReplyBytes.
  // std::to_string never writes "+5" or " 7", so both of these must be refused. "1048576" may pass
  // only if maxReplyBytes then returns exactly 1048576.
  for (const std::string value : {"1", "1048576", "2147483647", "2147483648", "0", "-5", "1.5", "+5", " 7"}) {
    Settings::set("MOVIRA_HTTP_MAX_REPLY_BYTES", value);
    // Both sides are bools, so the check passes only when the start check and the request side
    // agree on the value.
    EXPECT_EQ(settingsProblem() == std::nullopt, std::to_string(platform::maxReplyBytes()) == value) << value;
  }
  // Unsetting the byte limit here keeps it from carrying into the timeout loop or into later
  // tests.
  Settings::set("MOVIRA_HTTP_MAX_REPLY_BYTES", std::nullopt);
  // A request asking for 1e9 seconds is longer than any timeout that could be meant. A shorter
  // effective timeout therefore shows that the setting took effect.
  const platform::UrlRequest longRequest{.url = "http://host/", .timeout = platform::Seconds(1e9)};
  for (const std::string value : {"2.5", "0.001", "1e3", "0", "-1", "abc", "inf", "nan", "1e400", " 2"}) {
    Settings::set("MOVIRA_HTTP_TIMEOUT", value);
    // As with the byte limit, a timeout the start check takes must shorten the request, and a
    // refused one such as "nan" or "1e400" must leave it as asked.
    EXPECT_EQ(settingsProblem() == std::nullopt, longRequest.effectiveTimeout() < longRequest.timeout) << value;
  }
}

}  // namespace
}  // namespace movira::consoletest
