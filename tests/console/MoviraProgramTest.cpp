#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <re2/re2.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MoviraProgram.h"
#include "platform/foundation/Json.h"
#include "support/HeldReplies.h"
#include "support/PageReading.h"
#include "support/TestHttpServer.h"
#include "support/TextCount.h"

namespace movira::consoletest {
namespace {

namespace fs = std::filesystem;

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::count;

// A person's main road: locate, see the couriers, send with a wrong and then a right number,
// wait for a courier to accept, and call the courier.
TEST(MoviraProgramTest, WalksTheMainRoadOnTheLocalBackEnd) {
  const ProgramRun run = runMovira({
      "locate 39.9087 116.3975 北京市东城区东长安街1号",
      "tap send",
      "type phoneNumber 1234567",
      "tap okButton",
      "wait 2",
      "clear phoneNumber",
      "type phoneNumber 13812345678",
      "tap 确定",
      "wait 2",
      "wait 5",
      "wait 5",
      "alert 点击拨打电话",
      "quit",
  });
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const std::string start = run.after("");
  EXPECT_THAT(start, HasSubstr("screen MapViewController"));
  EXPECT_THAT(start, HasSubstr("mapView _mapView 0 pins locating"));

  const std::string located = run.after("locate 39.9087 116.3975 北京市东城区东长安街1号");
  EXPECT_THAT(located, HasSubstr("pinAnnotationView[0] at 39.908700,116.397500 image \"user.png\""));
  EXPECT_GE(count(located, "image \"couriers.png\""), 1) << located;

  const std::string dialog = run.after("tap send");
  EXPECT_THAT(dialog, HasSubstr("textField Address \"北京市东城区东长安街1号\""));
  EXPECT_THAT(run.after("tap okButton"), HasSubstr("\"请输入正确的电话号码！\""));

  const std::string sent = run.after("tap 确定");
  EXPECT_TRUE(RE2::PartialMatch(sent, "\"您的货物是Movira第\\d+件货物\"")) << sent;
  EXPECT_THAT(sent, HasSubstr("\"您的发货信息已发给周围5公里所有的\" \"快递员\""));

  // The acceptance alert shows by the second poll; only its button places the call.
  const auto polls = run.out.find("> wait 5");
  const std::string accepted = run.out.substr(polls, run.out.find("> alert") - polls);
  std::string number;
  ASSERT_TRUE(RE2::PartialMatch(accepted, "他的电话是(\\d{11})", &number)) << accepted;
  EXPECT_THAT(accepted, HasSubstr("alert \"温馨提示\""));
  EXPECT_THAT(accepted, HasSubstr("  [1] 点击拨打电话"));
  EXPECT_THAT(accepted, Not(HasSubstr("call:")));
  EXPECT_THAT(run.after("alert 点击拨打电话"), HasSubstr("call: " + number));

  std::ifstream stored(run.home / "defaults.json");
  std::stringstream text;
  text << stored.rdbuf();
  const auto defaults = platform::readJsonStrict(text.str());
  ASSERT_TRUE(defaults) << text.str();
  EXPECT_EQ((*defaults)["userTel"], "13812345678");
  EXPECT_EQ((*defaults)["DateString"], platform::Json::array());
}

// The main road, run twice in one home: the stored phone number is there the second time.
TEST(MoviraProgramTest, WalksTheReadmeWalkThroughOnEveryRun) {
  const std::vector<std::string> walk = {
      "locate 39.9087 116.3975 北京市东城区东长安街1号",
      "tap send",
      "clear phoneNumber",
      "type phoneNumber 13812345678",
      "tap okButton",
      "wait 2",
      "wait 10",
      "alert 点击拨打电话",
      "quit",
  };
  const ProgramRun first = runMovira(walk);
  const ProgramRun second = runMovira(walk, "", ScriptInput::File, first.home);
  for (const ProgramRun* run : {&first, &second}) {
    ASSERT_EQ(run->status, 0) << run->out << run->err;
    EXPECT_THAT(run->after("type phoneNumber 13812345678"), HasSubstr("textField phoneNumber \"13812345678\""));
    EXPECT_THAT(run->after("alert 点击拨打电话"), HasSubstr("call: "));
    EXPECT_EQ(count(run->err, "sharing is off"), 1) << run->err;
  }
  EXPECT_THAT(second.after("tap send"), HasSubstr("textField phoneNumber \"13812345678\""));
}

TEST(MoviraProgramTest, StopsAtATargetThatIsNotOnTheScreen) {
  for (const ScriptInput input : {ScriptInput::File, ScriptInput::StandardInput}) {
    const ProgramRun run = runMovira({"# the map screen has no such button", "tap sendNow", "show"}, "", input);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.out, HasSubstr("> tap sendNow\nerror: no view \"sendNow\" on the screen; nearest: send\nstopped at line 2\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("> show")));
    EXPECT_THAT(run.err, HasSubstr("script stopped at line 2"));
  }
}

TEST(MoviraProgramTest, RefusesAVeryLongTargetWithoutCrashing) {
  const std::string target = std::string(50000, 'x') + "[0]";
  const ProgramRun run = runMovira({"tap " + target});
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_THAT(run.out, HasSubstr("error: no table and no view of kind \"" + target.substr(0, 50000) + "\" on the screen"));
}

TEST(MoviraProgramTest, BringsWhatHappensOutsideTheAppToIt) {
  const ProgramRun located =
      runMovira({"push {\"aps\": {\"alert\": \"尊敬的用户，您的快件已送达\"}}"}, "--location 31.2304,121.4737");
  ASSERT_EQ(located.status, 0) << located.out << located.err;
  const std::string start = located.after("");
  EXPECT_THAT(start, HasSubstr("pinAnnotationView[0] at 31.230400,121.473700 image \"user.png\""));
  EXPECT_GE(count(start, "image \"couriers.png\""), 1) << start;
  EXPECT_THAT(located.after("push {\"aps\": {\"alert\": \"尊敬的用户，您的快件已送达\"}}"),
              HasSubstr("alert \"温馨提示\"\n  \"尊敬的用户，您的快件已送达\"\n  [0] 取消\n  [1] 确定\n"));

  const ProgramRun lost = runMovira({"locate-fail"});
  ASSERT_EQ(lost.status, 0) << lost.out << lost.err;
  EXPECT_THAT(lost.after("locate-fail"), HasSubstr("alert\n  \"打开定位服务\"\n  [0] 确定\n"));

  // The map service's network report and the push client's connection events, which only log.
  const ProgramRun services = runMovira({"network down", "alert 确定", "network ok", "push-client login",
                                         "push-client message {\"content\": \"hi\"}", "push-client lost"});
  EXPECT_EQ(services.status, 2);
  EXPECT_THAT(services.after("network down"), HasSubstr("alert \"网络异常\"\n  \"确保您的网络是否打开\"\n  [0] 确定\n"));
  EXPECT_THAT(services.after("alert 确定"), Not(HasSubstr("alert")));
  EXPECT_THAT(services.after("network ok"), Not(HasSubstr("alert")));
  EXPECT_THAT(services.err, HasSubstr("网络连接正常\n已登录\nnetworkDidReceiveMessage: {\"content\":\"hi\"}\n"));
  EXPECT_THAT(services.out, HasSubstr("error: the push client reports setup, close, register, login or message, "
                                      "not \"lost\""));
}

TEST(MoviraProgramTest, SaysAtStartWhatWillNotWork) {
  struct Case {
    std::string options;
    int status;
    std::string said;
  };
  const std::string refusing = "http://127.0.0.1:1/qmx_server/";
  const std::vector<Case> cases = {
      {"--server notaurl", 2, "movira: --server is not an http:// or https:// address"},
      {"--server ftp://host/qmx_server/", 2, "movira: --server is not an http:// or https:// address"},
      {"--server http://127.0.0.1:1/qmx_server", 2, "movira: --server must end in \"/\""},
      {"--server " + refusing, 0, "movira: the back end at " + refusing + " does not answer"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runMovira({"show"}, c.options);
    EXPECT_EQ(run.status, c.status) << c.options << "\n" << run.err;
    EXPECT_EQ(count(run.err, c.said), 1) << c.options << "\n" << run.err;
  }
  const ProgramRun named = runProgram("movira", "--home " + (freshFolder() / "home").string(),
                                     "MOVIRA_SERVER_URL=localhost:8080/qmx_server/");
  EXPECT_EQ(named.status, 2);
  EXPECT_THAT(named.err, HasSubstr("movira: MOVIRA_SERVER_URL is not an http:// or https:// address"));

  // Without a back end the app runs on as before: no couriers.
  const ProgramRun alone = runMovira({"locate 39.9 116.4"}, "--server " + refusing);
  EXPECT_THAT(alone.after("locate 39.9 116.4"), HasSubstr("mapView _mapView 1 pin"));

  const std::string file = alone.home.parent_path() / "a-file";
  std::ofstream(file) << "not a folder";
  const ProgramRun homeless = runMovira({"show"}, "", ScriptInput::File, file + "/home");
  EXPECT_EQ(homeless.status, 0) << homeless.err;
  EXPECT_THAT(homeless.err, HasSubstr("movira: the home folder " + file + "/home cannot be written (Not a directory): "
                                      "user defaults, history and the local back end's orders will not last; log lines go to standard error\n"));
  EXPECT_EQ(count(homeless.err, "cannot be written"), 1) << homeless.err;
}

// A setting that cannot be used stops the start with its name and what it must be, before
// anything is drawn; with usable values the app starts and uses them.
TEST(MoviraProgramTest, StopsAtStartOnASettingItCannotUse) {
  const struct {
    const char* name;
    const char* value;
    std::string said;
  } cases[] = {
      {"MOVIRA_HTTP_TIMEOUT", "abc", "must be a positive number of seconds, such as 2.5"},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "-5", "must be a whole number of bytes from 1 to 2147483647, such as 1048576"},
      {"MOVIRA_SERVICE_PHONE", "123?x=1#a", "must be digits only, such as 4008123456"},
      {"MOVIRA_HOME_PAGE", "javascript:alert(1)",
       "must be an http:// or https:// address with a host, such as https://host/page"},
      {"MOVIRA_SUPPORT_EMAIL", "help desk@movira.example", "must be NAME@HOST with no spaces, such as support@host"},
      {"MOVIRA_TRACKING_URL", "ftp://x/rest/",
       "must be an http:// or https:// address with a host and no \"?\" or \"#\", such as http://host/rest/"},
  };
  for (const auto& c : cases) {
    setenv(c.name, c.value, 1);
    const ProgramRun run = runMovira({"show"});
    unsetenv(c.name);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.err, "movira: " + std::string(c.name) + " " + c.said + "\n");
    EXPECT_EQ(run.out, "") << c.name;
  }

  const std::vector<std::pair<const char*, const char*>> usable = {
      {"MOVIRA_HTTP_TIMEOUT", "5"},
      {"MOVIRA_HTTP_MAX_REPLY_BYTES", "1048576"},
      {"MOVIRA_SERVICE_PHONE", "4006668888"},
      {"MOVIRA_HOME_PAGE", "https://movira.example/about?from=app"},
      {"MOVIRA_SUPPORT_EMAIL", "help@movira.example"},
      {"MOVIRA_TRACKING_URL", "http://127.0.0.1:1/rest/"},
      {"MOVIRA_ALIPAY_NOTIFY_URL", "http%3A%2F%2Fpay.movira.example%2Fnotify"},
      {"MOVIRA_ALIPAY_RETURN_URL", "https://m.movira.example"},
      {"MOVIRA_SHARE_LINK", "https://movira.example/app"},
      {"MOVIRA_WEIBO_REDIRECT_URL", "https://movira.example/weibo"},
  };
  for (const auto& [name, value] : usable) setenv(name, value, 1);
  const ProgramRun run = runMovira({"tap menu", "tap about", "tap phoneLabel", "tap linkLabel", "tap sendMailLabel"});
  for (const auto& [name, value] : usable) unsetenv(name);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_THAT(run.err, Not(HasSubstr("must be")));
  EXPECT_THAT(run.after("tap phoneLabel"), HasSubstr("call: 4006668888"));
  EXPECT_THAT(run.after("tap linkLabel"), HasSubstr("opened: https://movira.example/about?from=app"));
  EXPECT_THAT(run.after("tap sendMailLabel"), HasSubstr("opened: mailto://help@movira.example"));
}

// On a terminal the log goes to a file of its own, readable by its owner only: with the home
// unwritable, to the user's state folder, as the one line about the home says. Each line
// carries its time, each start is marked, and the back end's address is there, as "server"
// tells it again at any time.
TEST(MoviraProgramTest, KeepsALogFileThatTellsEachStartAndTheBackEnd) {
  const fs::path folder = freshFolder();
  const fs::path file = folder / "a-file";
  std::ofstream(file) << "not a folder";
  setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
  const fs::path log = folder / "state" / "movira" / "movira.log";
  std::vector<std::string> told;
  for (int run = 0; run < 2; ++run) {
    TerminalProgram movira("movira", {"--home", (file / "home").string(), "--location", "39.9087,116.3975"});
    ASSERT_TRUE(movira.waitFor(0, [](const std::string& out) { return out.find("couriers.png") != std::string::npos; }))
        << movira.output();
    const std::string homeLine = "movira: the home folder " + file.string() +
                                 "/home cannot be written (Not a directory): user defaults, history and the local "
                                 "back end's orders will not last; log lines go to " + log.string() + "\r\n";
    EXPECT_THAT(movira.output(), HasSubstr(homeLine));
    EXPECT_EQ(count(movira.output(), "log lines go to"), 1) << movira.output();
    const std::size_t mark = movira.output().size();
    movira.type("server\r");
    std::string address;
    ASSERT_TRUE(movira.waitFor(mark, [&](const std::string& out) {
      return RE2::PartialMatch(out, R"((back end http://127\.0\.0\.1:\d+/qmx_server/ \(local\))\r\n)", &address);
    })) << movira.output().substr(mark);
    told.push_back(address);
    movira.type("quit\r");
    EXPECT_EQ(movira.end(), 0);
  }
  unsetenv("XDG_STATE_HOME");

  struct stat status {};
  ASSERT_EQ(stat(log.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  const RE2 timed(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (.*))");
  std::vector<std::string> starts;
  for (const auto& line : lines) {
    std::string text;
    ASSERT_TRUE(RE2::FullMatch(line, timed, &text)) << line;
    if (text.starts_with("---- movira 2.0.5 starts")) starts.push_back(text);
    if (text.starts_with("back end ")) starts.push_back(text);
  }
  ASSERT_EQ(starts.size(), 4u) << in.rdbuf();
  for (int run = 0; run < 2; ++run) {
    EXPECT_THAT(starts[2 * run], HasSubstr("---- movira 2.0.5 starts, process "));
    EXPECT_EQ(starts[2 * run + 1], told[run]);
  }
}

TEST(MoviraProgramTest, BothProgramsAnswerHelpAndVersion) {
  struct Case {
    const char* program;
    const char* arguments;
    int status;
    const char* out;
    const char* err;
  };
  const Case cases[] = {
      {"movira", "--version", 0, "movira 2.0.5\n", ""},
      {"movira", "--help", 0, "usage: movira [--home DIR]", ""},
      {"movira-devserver", "--version", 0, "movira-devserver 2.0.5\n", ""},
      {"movira-devserver", "--help", 0, "usage: movira-devserver [--port N]", ""},
      {"movira-devserver", "--port abc", 2, "", "movira-devserver: --port wants a whole number from 0 to 65535, not \"abc\""},
      {"movira-devserver", "--port=70000", 2, "", "--port wants a whole number from 0 to 65535, not \"70000\""},
      {"movira-devserver", "--seed", 2, "", "movira-devserver: --seed needs a value"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runProgram(c.program, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.program << " " << c.arguments;
    EXPECT_THAT(run.out, HasSubstr(c.out)) << c.program << " " << c.arguments;
    EXPECT_THAT(run.err, HasSubstr(c.err)) << c.program << " " << c.arguments;
  }
  const std::string help = runProgram("movira", "--help").out;
  EXPECT_THAT(help, HasSubstr("N counts from 0"));
  EXPECT_THAT(help, HasSubstr("show tap hold swipe"));
  EXPECT_LE(count(help, "\n"), 24) << help;
}

TEST(MoviraProgramTest, TheDevServerSaysWhichPortItTook) {
  TerminalProgram server("movira-devserver", {"--port", "0", "--data", ":memory:"});
  std::string said;
  std::string url;
  const RE2 listening(R"(listening on port (\d+)[^\n]*\n(?s:.*)http://127\.0\.0\.1:(\d+)/qmx_server/)");
  ASSERT_TRUE(server.waitFor(0, [&](const std::string& out) {
    return RE2::PartialMatch(out, listening, &said, &url);
  })) << server.output();
  EXPECT_EQ(said, url);

  const ProgramRun taken = runProgram("movira-devserver", "--data :memory: --port " + said);
  EXPECT_EQ(taken.status, 1);
  EXPECT_THAT(taken.err, HasSubstr("cannot listen on 127.0.0.1:" + said));
  EXPECT_THAT(taken.err, HasSubstr("choose another with --port N, or --port 0 for a free one"));
  EXPECT_EQ(server.end(SIGTERM), 0);
}

// On a terminal: a line half typed when the screen redraws by itself (the error alert closes
// after 2 s) stays where it was and runs when finished; arrows edit and recall; help stays in
// view; a resize draws the screen again; the history is kept in the home folder.
TEST(MoviraProgramTest, KeepsTheLineBeingTypedThroughARedraw) {
  const std::string home = (freshFolder() / "home").string();
  TerminalProgram movira("movira", {"--home", home, "--location", "39.9087,116.3975"});
  const auto contains = [](const std::string& part) {
    return [part](const std::string& out) { return out.find(part) != std::string::npos; };
  };
  ASSERT_TRUE(movira.waitFor(0, contains("couriers.png"))) << movira.output();
  for (const char* line : {"tap send\r", "type phoneNumber 1234567\r"}) movira.type(line);
  ASSERT_TRUE(movira.waitFor(0, contains("textField phoneNumber \"1234567\""))) << movira.output();
  movira.type("tap okButton\r");
  ASSERT_TRUE(movira.waitFor(0, contains("alert \"温馨提示!\""))) << movira.output();

  // "shw", back one, "o": the line reads "show" with the cursor before the "w".
  std::size_t mark = movira.output().size();
  movira.type("shw\x1b[Do");
  ASSERT_TRUE(movira.waitFor(mark, contains("screen MapViewController"))) << movira.output().substr(mark);
  ASSERT_TRUE(movira.waitFor(mark, [](const std::string& out) {
    return out.find("> show", out.rfind("screen MapViewController")) != std::string::npos;
  })) << movira.output().substr(mark);
  EXPECT_THAT(movira.output().substr(mark), Not(HasSubstr("温馨提示!")));

  // Return runs it; up brings it back.
  mark = movira.output().size();
  movira.type("\r\x1b[A\r");
  ASSERT_TRUE(movira.waitFor(mark, [](const std::string& out) { return count(out, "screen MapViewController") == 2; }))
      << movira.output().substr(mark);
  EXPECT_THAT(movira.output().substr(mark), Not(HasSubstr("error")));

  mark = movira.output().size();
  movira.type("help\r");
  ASSERT_TRUE(movira.waitFor(mark, [](const std::string& out) {
    return out.find("> ", out.find("N counts from 0")) != std::string::npos;
  })) << movira.output().substr(mark);
  EXPECT_THAT(movira.output().substr(mark), Not(HasSubstr("screen MapViewController")));

  mark = movira.output().size();
  movira.resize(30, 100);
  EXPECT_TRUE(movira.waitFor(mark, contains("screen MapViewController"))) << movira.output().substr(mark);

  movira.type("quit\r");
  EXPECT_EQ(movira.end(), 0);
  std::ifstream history(home + "/history");
  std::stringstream lines;
  lines << history.rdbuf();
  EXPECT_THAT(lines.str(), HasSubstr("\nshow\nhelp\nquit\n"));
}

// On a terminal a command is drawn once it has settled: the order list whose replies come at
// once is drawn once, loaded, without the load before it. A refresh whose reply is held is
// drawn loading when it has not settled in time, and loaded once the reply comes.
TEST(MoviraProgramTest, DrawsACommandOnceItHasSettledAndALateOneBusyFirst) {
  testsupport::TestHttpServer server;
  server.reply("cus/place.do", "[]");
  server.reply("exp/cusOrdAfrw.do", "[]");
  server.reply("cus/getcus.do", R"({"point":"3"})");
  const fs::path home = freshFolder() / "home";
  fs::create_directories(home);
  std::ofstream(home / "defaults.json") << R"({"userTel":"13812345678"})";
  TerminalProgram movira("movira", {"--home", home.string(), "--server", server.baseUrl(), "--location",
                                    "39.9087,116.3975"});
  ASSERT_TRUE(movira.waitFor(0, [](const std::string& out) { return out.find("screen MapViewController") != std::string::npos; }))
      << movira.output();
  ASSERT_THAT(movira.command("tap menu"), HasSubstr("button orders"));

  const std::size_t listing = movira.output().size();
  const std::string listed = movira.command("tap orders");
  EXPECT_THAT(listed, HasSubstr("label jifenLabel \"积分: 3\""));
  EXPECT_THAT(listed, Not(HasSubstr("overlay busy")));

  testsupport::HeldReplies held(server);
  held.hold("cus/getcus.do", R"({"point":"7"})");
  const std::size_t refreshing = movira.output().size();
  EXPECT_EQ(movira.shownSince(listing).size(), 1u) << movira.output().substr(listing);
  EXPECT_THAT(movira.command("tap refreshButton"), HasSubstr("overlay busy \"努力加载中...\""));
  held.release();
  const auto loaded = [&](const std::string&) {
    const auto shown = movira.shownSince(refreshing);
    return !shown.empty() && shown.back().find("积分: 7") != std::string::npos;
  };
  ASSERT_TRUE(movira.waitFor(refreshing, loaded)) << movira.output().substr(refreshing);
  const auto shown = movira.shownSince(refreshing);
  ASSERT_EQ(shown.size(), 2u) << movira.output().substr(refreshing);
  EXPECT_THAT(shown[1], HasSubstr("label jifenLabel \"积分: 7\""));
  EXPECT_THAT(shown[1], Not(HasSubstr("overlay busy")));

  movira.type("quit\r");
  EXPECT_EQ(movira.end(), 0);
}

// Quitting while a page loads or is read ends its reading rather than waiting for it: this
// page's attributes, each compared by the parser with all before it, would take the reading's
// whole 5 s of CPU time.
TEST(MoviraProgramTest, QuittingEndsTheReadingOfAPageAtOnce) {
  const std::string page = testsupport::manyAttributesPage("价");
  testsupport::TestHttpServer server;
  std::promise<void> asked;
  server.handle("price.html", [&asked, page](const testsupport::ReceivedRequest&) {
    asked.set_value();
    return testsupport::CannedReply{page, 200, "text/html"};
  });
  const auto before = testsupport::reapedChildrenCpuTime();
  {
    TerminalProgram movira("movira", {"--home", (freshFolder() / "home").string(), "--server", server.baseUrl()});
    const auto shows = [](const std::string& part) {
      return [part](const std::string& out) { return out.find(part) != std::string::npos; };
    };
    ASSERT_TRUE(movira.waitFor(0, shows("screen MapViewController"))) << movira.output();
    movira.type("tap menu\r");
    ASSERT_TRUE(movira.waitFor(0, shows("screen MenuViewController"))) << movira.output();
    movira.type("tap price\r");
    ASSERT_EQ(asked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready) << movira.output();
    movira.type("quit\r");
    EXPECT_EQ(movira.end(), 0);
  }
  EXPECT_LT(testsupport::reapedChildrenCpuTime() - before, std::chrono::seconds(4));
}

// Quitting cancels the requests still waiting for an answer, to the back end and to the
// tracking service alike, rather than waiting for their time-outs, and no request holds the
// terminal meanwhile: against a service that takes the request and holds it unanswered, the
// program ends at once.
TEST(MoviraProgramTest, QuittingCancelsTheRequestsThatWaitForAnAnswer) {
  const struct {
    std::string what;
    std::vector<std::string> steps;
    std::string held;
  } cases[] = {
      {"a send",
       {"locate 39.9087 116.3975 北京市东城区东长安街1号", "tap send", "clear phoneNumber", "type phoneNumber 13812345678",
        "tap okButton"},
       "cus/send.do"},
      // The tracking service is on the back end's host unless a setting names another.
      {"a tracking search", {"tap menu", "tap tracking", "type numCardTextFeild SF1234567890", "tap searchButton"},
       "/rest/"},
      {"the couriers near a position", {"locate 39.9087 116.3975 北京市东城区东长安街1号"}, "cus/place.do"},
      // Asked as the app starts: the quit is typed while the map comes up.
      {"the version check", {}, "cus/checkyhversion.action"},
  };
  for (const auto& c : cases) {
    testsupport::TestHttpServer server;
    server.reply("cus/place.do", "[]");
    testsupport::HeldReplies held(server);
    held.hold(c.held, "{}");
    TerminalProgram movira("movira", {"--home", (freshFolder() / "home").string(), "--server", server.baseUrl()});
    if (!c.steps.empty()) {
      const auto started = [](const std::string& out) { return out.find("screen MapViewController") != std::string::npos; };
      ASSERT_TRUE(movira.waitFor(0, started)) << c.what << movira.output();
      for (std::size_t i = 0; i + 1 < c.steps.size(); ++i) {
        ASSERT_NE(movira.command(c.steps[i]), "") << c.what << ": " << c.steps[i];
      }
      // The quit follows the step that asks at once, as a person would type on.
      movira.type(c.steps.back() + "\r");
    }
    ASSERT_TRUE(server.waitForRequestTo(c.held)) << c.what << movira.output();

    const auto quitting = std::chrono::steady_clock::now();
    movira.type("quit\r");
    EXPECT_EQ(movira.end(), 0) << c.what;
    // Far from the time-outs, with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - quitting, std::chrono::seconds(3)) << c.what;
  }
}

// A promotion notification leads to the promotions page of the local back end, read as text.
TEST(MoviraProgramTest, OpensThePromotionsPageFromAPromotionNotification) {
  const ProgramRun run = runMovira({"push {\"aps\":{\"alert\":\"新活动上线\"}}", "alert 确定", "back"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::string page = run.after("alert 确定");
  EXPECT_THAT(page, HasSubstr("screen HuoDongView"));
  EXPECT_THAT(page, HasSubstr("    title \"活动\"\n    \"活动\"\n    \"每次评价快递员送10积分。\"\n"));
  EXPECT_THAT(page, Not(HasSubstr("WaitView")));
  EXPECT_THAT(run.after("back"), HasSubstr("screen MapViewController"));
}

// The menu's price, promotions and share entries each open their page and come back; the
// share page's sheet offers the platforms that have their settings.
TEST(MoviraProgramTest, OpensThePagesAndSharesFromTheMenu) {
  setenv("MOVIRA_QQ_APP_ID", "1105000000", 1);
  const ProgramRun run = runMovira({"tap menu", "tap price", "back", "tap promotions", "swipe right", "tap recommend",
                                    "tap 分享", "tap QQ", "wait 1.3", "tap 分享", "tap 取消", "tap 返回"});
  unsetenv("MOVIRA_QQ_APP_ID");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_THAT(run.after("tap price"), HasSubstr("screen CheckPrice\n  webView webView page"));
  EXPECT_THAT(run.after("tap price"), HasSubstr("    \"同城 | 8元 | 2元\"\n"));
  EXPECT_THAT(run.after("tap promotions"), HasSubstr("    \"每次评价快递员送10积分。\"\n"));
  for (const char* back : {"back", "swipe right", "tap 返回"}) {
    EXPECT_THAT(run.after(back), HasSubstr("screen MenuViewController")) << back;
  }
  EXPECT_THAT(run.after("tap 分享"), HasSubstr("presented ShareSheet\n  view shareSheet\n    label \"分享到\"\n"
                                             "    button \"QQ\"\n    button \"取消\"\n"));
  EXPECT_THAT(run.after("tap QQ"), HasSubstr("overlay error \"尚未安装QQ\""));
  EXPECT_THAT(run.after("wait 1.3"), Not(HasSubstr("overlay")));
  EXPECT_THAT(run.after("tap 取消"), Not(HasSubstr("ShareSheet")));
  EXPECT_THAT(run.err, HasSubstr("发布失败!error code == -6004, error code == QQ客户端未安装"));
}

// Paying works out of the box on the local back end, with keys made for the run when first
// needed (not at start) and never shown; against another back end nothing is made up.
TEST(MoviraProgramTest, MakesPaymentKeysOnlyForTheLocalBackEndAndNotAtStart) {
  const ProgramRun local = runMovira({"payment approve"});
  EXPECT_EQ(local.status, 2) << local.out << local.err;
  EXPECT_THAT(local.out, HasSubstr("error: no payment waits in the payment app: pay in the app first"));
  EXPECT_THAT(local.err, Not(HasSubstr("local test keys")));
  // Base64 of every DER key starts so.
  EXPECT_THAT(local.out + local.err, Not(HasSubstr("MII")));

  const ProgramRun remote = runMovira({"quit"}, "--server http://127.0.0.1:1/qmx_server/");
  EXPECT_EQ(remote.status, 0) << remote.out << remote.err;
  EXPECT_THAT(remote.err, Not(HasSubstr("local test keys")));
}

}  // namespace
}  // namespace movira::consoletest
