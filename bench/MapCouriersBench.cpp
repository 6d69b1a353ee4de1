// Showing the couriers around the customer on the map screen as the app runs it: from a fix
// to every courier's pin on the map, the courier list coming from a loopback server. Each fix
// takes the last fix's pins away first. There is no library call beneath this: the goal is
// an absolute time, and twice the couriers should cost about twice as much.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/BundleInfo.h"
#include "app/MainStoryboard.h"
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

void showCouriers(benchmark::State& state) {
  // The screen logs each locating run; the figures are what is wanted here.
  platform::setLogSink([](const std::string&) {});
  auto& loop = platform::RunLoop::main();
  loop.attachToCurrentThread();
  loop.setClock(std::make_shared<platform::ManualClock>());
  testsupport::TestHttpServer server;
  server.reply("cus/place.do", couriersAround(static_cast<int>(state.range(0))));
  platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
  movira::registerBundleInfo();
  auto board = std::make_shared<platform::Storyboard>();
  movira::registerMainStoryboard(*board);
  auto window = std::make_shared<platform::Window>();
  window->setRootViewController(board->instantiateInitialViewController());
  window->makeKeyAndVisible();
  locate();
  const auto locateMe = window->findByIdentifier("locationButton");

  for (auto _ : state) {
    platform::Interaction::tap(*locateMe);
    locate();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));

  window->setRootViewController(nullptr);
  window.reset();
  loop.settle();
  loop.reset();
  platform::LocationSimulator::shared().reset();
}

BENCHMARK(showCouriers)->Name("map/movira")->Arg(10000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
