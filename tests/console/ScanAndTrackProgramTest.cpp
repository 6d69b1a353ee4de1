#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoviraProgram.h"
#include "support/BarcodeImages.h"

namespace movira::consoletest {
namespace {

using ::testing::HasSubstr;

// A person sends a parcel, hands it over, scans the waybill's barcode into the order and
// tracks the parcel by scanning it again, all on the program's own back end.
TEST(ScanAndTrackProgramTest, ScansAWaybillIntoAnOrderAndTracksTheParcel) {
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
  const ProgramRun run = runMovira(script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const std::string reader = run.after("tap 请扫单号");
  EXPECT_THAT(reader, HasSubstr("presented ZBarReaderViewController\n  readerView readerView camera on\n"
                                "  view scanLine\n  view topBand\n    label hint"));
  EXPECT_THAT(reader, HasSubstr("  button cancelButton \"取消\""));
  const std::string scanned = run.after(camera);
  EXPECT_THAT(scanned, HasSubstr("the reader read CODE-128 \"SF1234567890\""));
  EXPECT_THAT(scanned, HasSubstr("screen ZBarViewController\n  textField saoMiaoTextFeild \"SF1234567890\""));
  EXPECT_THAT(run.after("tap upLoadButton"), HasSubstr("\"上传成功!是否返回？\""));
  const std::string list = run.after("alert 确定");
  EXPECT_THAT(list, HasSubstr("screen SendExpress"));
  EXPECT_THAT(list, HasSubstr("label CourierNumber \"SF1234567890\""));

  EXPECT_THAT(run.after("tap tracking"), HasSubstr("screen ExpressView"));
  const auto tracked = run.out.find("\n> tap searchButton\n");
  ASSERT_NE(tracked, std::string::npos);
  const std::string found = run.out.substr(tracked, run.out.find("\n> clear", tracked) - tracked);
  EXPECT_THAT(found, HasSubstr("textField numCardTextFeild \"SF1234567890\""));
  EXPECT_THAT(found, HasSubstr("快件已揽收，运单号SF1234567890，正在运往目的地"));
  EXPECT_THAT(run.out.substr(run.out.rfind("> tap searchButton")), HasSubstr("textView textView \"暂无记录!\""));
}

}  // namespace
}  // namespace movira::consoletest
