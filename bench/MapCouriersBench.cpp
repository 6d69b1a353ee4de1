// Showing the couriers around the customer on the map screen as the app runs it: from a fix
// to the last courier's pin on the map, the courier list coming from a loopback server and
// handed back from the worker that asked for it. Beneath it stands the bare work: the same
// reply fetched with libcurl on a kept handle and parsed with nlohmann. Drawing that map on
// the terminal is measured beside the drawing of half as many couriers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BundleInfo.h"
#include "app/MainStoryboard.h"
#include "backend/XYZPointAnnotation.h"
#include "bench/LibcurlPoster.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/LocationSimulator.h"
#include "platform/services/MapView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "support/TestHttpServer.h"
#include "support/TextCount.h"

namespace {

constexpr double kLatitude = 39.915;
constexpr double kLongitude = 116.404;
constexpr const char* kPlacePath = "cus/place.do";
// The body that the screen posts for the fix above.
constexpr const char* kPlaceBody = "place=%3B%3B39.915000%3B116.404000";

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

// The app's map screen in a window, on the manual clock, its couriers from a loopback server.
class MapScreen {
 public:
  explicit MapScreen(int couriers) {
    // The screen logs each locating run; the figures are what is wanted here.
    platform::setLogSink([](const std::string&) {});
    loop_.attachToCurrentThread();
    loop_.setClock(std::make_shared<platform::ManualClock>());
    server_.reply(kPlacePath, couriersAround(couriers));
    platform::Settings::set("MOVIRA_SERVER_URL", server_.baseUrl());
    movira::registerBundleInfo();
    auto board = std::make_shared<platform::Storyboard>();
    movira::registerMainStoryboard(*board);
    window = std::make_shared<platform::Window>();
    window->setRootViewController(board->instantiateInitialViewController());
    window->makeKeyAndVisible();
    located = locate();
  }
  ~MapScreen() {
    window->setRootViewController(nullptr);
    window.reset();
    loop_.settle();
    loop_.reset();
    platform::LocationSimulator::shared().reset();
  }

  // The device finds itself at the fix; answers whether the couriers' reply was handed back.
  bool locate() {
    platform::LocationSimulator::shared().deliverFix(kLatitude, kLongitude, "北京市东城区东长安街1号");
    return loop_.settle();
  }

  // The courier pins on the map, in its order.
  std::vector<std::shared_ptr<platform::PointAnnotation>> courierPins() const {
    const auto& map = static_cast<const platform::MapView&>(*window->findByIdentifier("_mapView"));
    std::vector<std::shared_ptr<platform::PointAnnotation>> pins;
    for (const auto& annotation : map.annotations()) {
      if (dynamic_cast<const movira::XYZPointAnnotation*>(annotation.get())) pins.push_back(annotation);
    }
    return pins;
  }

  std::shared_ptr<platform::Window> window;
  bool located = false;

 private:
  platform::RunLoop& loop_ = platform::RunLoop::main();
  testsupport::TestHttpServer server_;
};

// The person taps "locate me" and the fix comes; every courier's pin is new on the map.
void showCouriers(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  MapScreen screen(static_cast<int>(count));
  const auto locateMe = screen.window->findByIdentifier("locationButton");
  // The last pass's first pin, kept so that its place cannot be taken again; the other pins
  // still go within the timed pass that replaces them.
  std::shared_ptr<platform::PointAnnotation> shownFirst;
  for (auto _ : state) {
    platform::Interaction::tap(*locateMe);
    const bool handedBack = screen.locate();
    state.PauseTiming();
    // A new reply swaps every pin at once, so a new first pin means a new map of couriers.
    const auto pins = screen.courierPins();
    if (!handedBack || pins.size() != count || pins.front() == shownFirst) {
      state.SkipWithError("the map does not show this fix's couriers");
      break;
    }
    shownFirst = pins.front();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The bare work beneath: the same request and reply, parsed into a document.
void fetchAndParse(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  testsupport::TestHttpServer server;
  server.reply(kPlacePath, couriersAround(static_cast<int>(count)));
  const std::string url = server.baseUrl() + kPlacePath + "?";
  LibcurlPoster poster;
  for (auto _ : state) {
    if (!poster.post(url, kPlaceBody)) state.SkipWithError("the couriers' reply did not come");
    const auto parsed = nlohmann::json::parse(poster.reply(), nullptr, false);
    if (!parsed.is_array() || parsed.size() != count) state.SkipWithError("the couriers' reply was not read");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void drawCouriers(benchmark::State& state) {
  MapScreen screen(static_cast<int>(state.range(0)));
  if (!screen.located ||
      testsupport::count(movira::ScreenDrawer::draw(screen.window), "image \"couriers.png\"") != state.range(0)) {
    state.SkipWithError("the drawing does not list every courier's pin");
  }
  for (auto _ : state) benchmark::DoNotOptimize(movira::ScreenDrawer::draw(screen.window));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(showCouriers)->Name("map/movira")->Arg(10000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(fetchAndParse)->Name("map/library")->Arg(10000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(drawCouriers)->Name("draw_map/movira")->Arg(15000)->Arg(30000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
