// Showing the couriers around the customer on the map screen as the app runs it: from a fix
// to every courier's pin on the map, the courier list coming from a loopback server. Each fix
// takes the last fix's pins away first. There is no library call beneath this: the goal is
// an absolute time, and twice the couriers should cost about twice as much. Drawing that map
// on the terminal is measured beside the drawing of half as many couriers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/BundleInfo.h"
#include "app/MainStoryboard.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/LocationSimulator.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "support/TestHttpServer.h"

namespace {

constexpr double kLatitude = 39.915;
constexpr double kLongitude = 116.404;

std::string couriersAround(int count) {
  nlohmann::json couriers = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    couriers.push_back({{"wei", kLatitude + (i % 100) * 1e-4},
                        {"jing", kLongitude + (i / 100) * 1e-4},
                        {"name", "王师傅" + std::to_string(i)},
                        {"tel", std::to_string(13900000000LL + i)},
                        {"company", "顺丰快递"}});
  }
  return couriers.dump();
}

void locate() {
  platform::LocationSimulator::shared().deliverFix(kLatitude, kLongitude, "北京市东城区东长安街1号");
  platform::RunLoop::main().runUntilIdle();
}

// The app's map screen in a window, on the manual clock, its couriers from a loopback server.
class MapScreen {
 public:
  explicit MapScreen(int couriers) {
    // The screen logs each locating run; the figures are what is wanted here.
    platform::setLogSink([](const std::string&) {});
    loop_.attachToCurrentThread();
    loop_.setClock(std::make_shared<platform::ManualClock>());
    server_.reply("cus/place.do", couriersAround(couriers));
    platform::Settings::set("MOVIRA_SERVER_URL", server_.baseUrl());
    movira::registerBundleInfo();
    auto board = std::make_shared<platform::Storyboard>();
    movira::registerMainStoryboard(*board);
    window = std::make_shared<platform::Window>();
    window->setRootViewController(board->instantiateInitialViewController());
    window->makeKeyAndVisible();
    locate();
  }
  ~MapScreen() {
    window->setRootViewController(nullptr);
    window.reset();
    loop_.settle();
    loop_.reset();
    platform::LocationSimulator::shared().reset();
  }

  std::shared_ptr<platform::Window> window;

 private:
  platform::RunLoop& loop_ = platform::RunLoop::main();
  testsupport::TestHttpServer server_;
};

void showCouriers(benchmark::State& state) {
  MapScreen screen(static_cast<int>(state.range(0)));
  const auto locateMe = screen.window->findByIdentifier("locationButton");
  for (auto _ : state) {
    platform::Interaction::tap(*locateMe);
    locate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void drawCouriers(benchmark::State& state) {
  MapScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(movira::ScreenDrawer::draw(screen.window));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(showCouriers)->Name("map/movira")->Arg(10000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(drawCouriers)->Name("draw_map/movira")->Arg(15000)->Arg(30000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
