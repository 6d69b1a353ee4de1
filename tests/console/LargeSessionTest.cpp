// Large but legal input through the terminal session as a person drives it: many couriers
// on the map, a long text typed key by key. Both once took minutes; their speed is measured
// in bench/, this only holds that they work and draw what they should.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ConsoleFixture.h"
#include "app/BundleInfo.h"
#include "app/MainStoryboard.h"
#include "console/ConsoleSession.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/TestHttpServer.h"

namespace movira::consoletest {
namespace {

using namespace platform;

constexpr int kMany = 30000;

double latitudeOf(int courier) { return 39.915 + (courier % 100) * 1e-4; }
double longitudeOf(int courier) { return 116.404 + (courier / 100) * 1e-4; }

std::string couriersAround(int count) {
  nlohmann::json couriers = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    couriers.push_back({{"wei", latitudeOf(i)},
                        {"jing", longitudeOf(i)},
                        {"name", "王师傅" + std::to_string(i)},
                        {"tel", std::to_string(13900000000LL + i)},
                        {"company", "顺丰快递"}});
  }
  return couriers.dump();
}

ConsoleSession manualSession() {
  return ConsoleSession([](Seconds duration) { RunLoop::main().advance(duration); }, DevicePosition());
}

void perform(ConsoleSession& session, const std::string& line) {
  session.perform(*CommandParser::parse(line));
  ASSERT_TRUE(RunLoop::main().settle());
}

TEST(LargeSessionTest, ThirtyThousandCouriersAreDrawnAsPinsInTheirOrder) {
  testsupport::TestHttpServer server;
  server.reply("cus/place.do", couriersAround(kMany));
  Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
  registerBundleInfo();
  auto board = std::make_shared<Storyboard>();
  registerMainStoryboard(*board);
  auto window = std::make_shared<Window>();
  window->setRootViewController(board->instantiateInitialViewController());
  window->makeKeyAndVisible();
  auto session = manualSession();

  perform(session, "locate 39.915 116.404 北京市东城区东长安街1号");
  const std::string drawn = ScreenDrawer::draw(window);

  // The device's own pin comes first, then each courier in the order the server gave, at its
  // place as the app reads it (in single precision).
  EXPECT_NE(drawn.find(std::to_string(kMany + 1) + " pins"), std::string::npos);
  std::size_t previous = 0;
  for (const int courier : {0, 1, 12345, kMany - 1}) {
    char line[128];
    std::snprintf(line, sizeof line, "pinAnnotationView[%d] at %.6f,%.6f image \"couriers.png\"\n", courier + 1,
                  static_cast<double>(static_cast<float>(latitudeOf(courier))),
                  static_cast<double>(static_cast<float>(longitudeOf(courier))));
    const auto at = drawn.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_GT(at, previous) << line;
    previous = at;
  }
  window->setRootViewController(nullptr);
}

TEST_F(ConsoleTest, ThirtyThousandCharactersTypedKeyByKeyAreAllInTheFieldAndDrawn) {
  auto field = add<TextField>({10, 80, 300, 30}, "Address");
  auto session = manualSession();
  std::string text;
  for (int i = 0; i < kMany / 2; ++i) text += i % 2 ? "东a" : "城b";
  text += "😀";  // a character of two UTF-16 units

  perform(session, "type Address " + text);
  EXPECT_EQ(field->text, text);
  EXPECT_EQ(field->textLength(), static_cast<std::size_t>(kMany + 2));
  EXPECT_NE(ScreenDrawer::draw(window).find("textField Address \"" + text + "\" editing"), std::string::npos);
}

}  // namespace
}  // namespace movira::consoletest
