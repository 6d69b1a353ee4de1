/*
 * Drives the whole console program through scripted commands to exercise the barcode reader, with
 * a generated picture file carrying a Code 128 symbol standing in for what the camera sees.
 * runMovira runs a script and answers its status and output, and after() cuts out what was shown
 * after a given command. The tests scan a waybill into an order and track the parcel, let a push
 * notification close whatever is presented, and feed the camera files that are no picture, once in
 * a script, which stops with status 2, and once on a terminal, which carries on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MoviraProgram.h"
#include "support/BarcodeImages.h"

namespace movira::consoletest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A person sends a parcel, hands it over, scans the waybill's barcode into the order and
// tracks the parcel by scanning it again, all on the program's own back end.
TEST(ScanAndTrackProgramTest, ScansAWaybillIntoAnOrderAndTracksTheParcel) {
  // The same number is read twice, first into the order and then into the tracking search, so the
  // checks on both screens look for SF1234567890.
  const auto waybill = testsupport::barcodePicture("waybill.png", {{testsupport::Symbology::Code128, "SF1234567890"}});
  const std::string camera = "camera " + waybill.string();
  std::vector<std::string> script = handedOverOrder();
  script.insert(script.end(), {
      "tap 请扫单号",
      camera,
      "tap upLoadButton",
      "alert 确定",
      "swipe right",
      "tap tracking",
      "tap scanButton",
      camera,
      "tap searchButton",
      "clear numCardTextFeild",
      "type numCardTextFeild YT0000000000",
      "tap searchButton",
  });
  // All steps share one run, so the order scanned into the list is the one the tracking screen
  // then finds.
  const ProgramRun run = runMovira(script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  // The reader comes up with its camera on and its overlay views drawn beneath it, one level
  // deeper.
  const std::string reader = run.after("tap 请扫单号");
  EXPECT_THAT(reader, HasSubstr("presented ZBarReaderViewController\n  readerView readerView camera on\n"
                                "  view scanLine\n  view topBand\n    label hint"));
  EXPECT_THAT(reader, HasSubstr("  button cancelButton \"取消\""));
  // The camera command prints the decoded symbology and text, then the screen the reader returns
  // to with the field already filled.
  const std::string scanned = run.after(camera);
  EXPECT_THAT(scanned, HasSubstr("the reader read CODE-128 \"SF1234567890\""));
  EXPECT_THAT(scanned, HasSubstr("screen ZBarViewController\n  textField saoMiaoTextFeild \"SF1234567890\""));
  EXPECT_THAT(run.after("tap upLoadButton"), HasSubstr("\"上传成功!是否返回？\""));
  const std::string list = run.after("alert 确定");
  EXPECT_THAT(list, HasSubstr("screen SendExpress"));
  EXPECT_THAT(list, HasSubstr("label CourierNumber \"SF1234567890\""));

  EXPECT_THAT(run.after("tap tracking"), HasSubstr("screen ExpressView"));
  // The script searches twice, so the first search's output is cut out by hand, from its echoed
  // command up to the clear command that follows it.
  const auto tracked = run.out.find("\n> tap searchButton\n");
  ASSERT_NE(tracked, std::string::npos);
  const std::string found = run.out.substr(tracked, run.out.find("\n> clear", tracked) - tracked);
  EXPECT_THAT(found, HasSubstr("textField numCardTextFeild \"SF1234567890\""));
  EXPECT_THAT(found, HasSubstr("快件已揽收，运单号SF1234567890，正在运往目的地"));
  // rfind picks the second search, for a number typed by hand that the back end has no record of.
  EXPECT_THAT(run.out.substr(run.out.rfind("> tap searchButton")), HasSubstr("textView textView \"暂无记录!\""));
}

// A notification that comes while a reader or the share sheet is up closes it, camera and
// all, and prompts over the map screen; the promotions page then opens in plain sight.
TEST(ScanAndTrackProgramTest, ANotificationClosesWhatIsPresentedAndPromptsOverTheMap) {
  const auto waybill = testsupport::barcodePicture("waybill.png", {{testsupport::Symbology::Code128, "SF1234567890"}});
  const std::string camera = "camera " + waybill.string();
  const std::string push = "push {\"aps\":{\"alert\":\"双十一快递五折\"}}";
  std::vector<std::string> toWaybillReader = handedOverOrder();
  toWaybillReader.push_back("tap 请扫单号");
  // Three ways to have something presented over the screen; each run then gets the same push,
  // accepts its prompt and tries the camera.
  const struct {
    const char* presented;
    std::vector<std::string> steps;
  } cases[] = {
      {"presented ZBarReaderViewController", toWaybillReader},
      {"presented ZBarReaderViewController", {"tap menu", "tap tracking", "tap scanButton"}},
      {"presented ShareSheet", {"tap menu", "tap recommend", "tap 分享"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> script = c.steps;
    script.insert(script.end(), {push, "alert 确定", camera});
    const ProgramRun run = runMovira(script);
    const std::string opened = c.steps.back();
    ASSERT_THAT(run.after(opened), HasSubstr(c.presented)) << run.out << run.err;

    const std::string prompted = run.after(push);
    EXPECT_THAT(prompted, HasSubstr("screen MapViewController")) << opened;
    EXPECT_THAT(prompted, Not(HasSubstr("presented"))) << opened;
    EXPECT_THAT(prompted, HasSubstr("alert \"温馨提示\"\n  \"有新的活动，是否查看？\"")) << opened;
    const std::string promotions = run.after("alert 确定");
    EXPECT_THAT(promotions, HasSubstr("screen HuoDongView")) << opened;
    EXPECT_THAT(promotions, Not(HasSubstr("presented"))) << opened;
    // With the reader dismissed the camera has nothing to feed, so the same picture now gives an
    // error instead of a read.
    EXPECT_THAT(run.after(camera), HasSubstr("error: no barcode reader is running: the camera is off")) << opened;
  }
}

// The camera refuses what is no picture file at once: a script stops at it, a named pipe that
// nobody writes to and an endless device alike.
TEST(ScanAndTrackProgramTest, AScriptStopsAtAFileThatIsNoPicture) {
  const fs::path pipe = freshFolder() / "waybill.png";
  // A FIFO that no process writes to: opening it for reading would block, so the refusal has to
  // come before the file is read.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string file;
    const char* kind;
  } cases[] = {{pipe.string(), "a named pipe"}, {"/dev/zero", "a device"}};
  for (const auto& c : cases) {
    const std::string camera = "camera " + c.file;
    const ProgramRun run = runMovira({"tap menu", "tap tracking", "tap scanButton", camera, "show"});
    // The camera command is the fourth line of the script, so the run halts there with status 2
    // and never reaches show.
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("> " + camera + "\nerror: " + c.file + " is " + c.kind +
                                   ", not a picture file\nstopped at line 4\n"));
  }
}

// On a terminal the refusal is shown and the reader still reads the next picture.
TEST(ScanAndTrackProgramTest, OnATerminalTheCameraGoesOnAfterARefusal) {
  const fs::path pipe = freshFolder() / "waybill.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto waybill = testsupport::barcodePicture("waybill.png", {{testsupport::Symbology::Code128, "SF1234567890"}});
  // An interactive session under its own fresh home folder instead of a script.
  TerminalProgram movira("movira", {"--home", (freshFolder() / "home").string()});
  ASSERT_TRUE(movira.waitFor(0, [](const std::string& out) { return out.find("screen MapViewController") != std::string::npos; }))
      << movira.output();
  for (const char* step : {"tap menu", "tap tracking"}) movira.command(step);
  ASSERT_THAT(movira.command("tap scanButton"), HasSubstr("presented ZBarReaderViewController"));
  // The same refusal is printed as in a script, but the session goes on and the next camera
  // command decodes the real picture.
  EXPECT_THAT(movira.command("camera " + pipe.string()),
              HasSubstr("error: " + pipe.string() + " is a named pipe, not a picture file"));
  EXPECT_THAT(movira.command("camera " + waybill.string()), HasSubstr("the reader read CODE-128 \"SF1234567890\""));
  movira.type("quit\r");
  EXPECT_EQ(movira.end(), 0);
}

}  // namespace
}  // namespace movira::consoletest
