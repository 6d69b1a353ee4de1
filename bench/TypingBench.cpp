// A long text typed into a field key by key through the terminal session, as a person's type
// command does it. There is no library call beneath this: typing twice the text should cost
// about twice as much.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/CommandParser.h"
#include "console/ConsoleSession.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

void typeKeyByKey(benchmark::State& state) {
  auto& loop = platform::RunLoop::main();
  loop.attachToCurrentThread();
  loop.setClock(std::make_shared<platform::ManualClock>());
  auto screen = std::make_shared<platform::ViewController>();
  auto window = std::make_shared<platform::Window>();
  window->setRootViewController(screen);
  window->makeKeyAndVisible();
  auto field = std::make_shared<platform::TextField>(platform::Rect{10, 80, 300, 30});
  field->identifier = "Address";
  screen->view()->addSubview(field);
  movira::ConsoleSession session([&loop](platform::Seconds duration) { loop.advance(duration); },
                                 movira::DevicePosition());
  std::string text;
  for (long i = 0; i < state.range(0) / 2; ++i) text += i % 2 ? "东a" : "城b";
  const auto command = *movira::CommandParser::parse("type Address " + text);

  for (auto _ : state) {
    session.perform(command);
    state.PauseTiming();
    if (field->text != text) {
      state.SkipWithError("the field does not hold the whole text");
      break;
    }
    field->text.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));

  window->setRootViewController(nullptr);
  window.reset();
  loop.settle();
  loop.reset();
}

BENCHMARK(typeKeyByKey)->Name("type/movira")->Arg(15000)->Arg(30000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
