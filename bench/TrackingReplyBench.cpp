// Reading a long tracking reply beside a bare expat parse of the same bytes with handlers that
// do nothing.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <memory>
#include <string>

#include "info/ExpressReply.h"
#include "platform/foundation/Log.h"

namespace {

constexpr int kSteps = 4000;

// A reply as the tracking service writes it, with this many steps of the way.
const std::string& replyWithSteps() {
  static const std::string xml = [] {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<info><ID>shunfeng</ID><Order>SF1234567890</Order>"
                       "<Name>顺丰</Name><Num>1001</Num><UpdateTime>2026-12-12 10:00</UpdateTime>";
    for (int i = 0; i < kSteps; ++i) {
      text += "<Data>\n<Time>2026-12-12 09:" + std::to_string(i % 60) +
              "</Time> <Context>快件已到达转运中心 &amp; 正在派送途中，第" + std::to_string(i) + "站</Context>\n</Data>";
    }
    return text + "<Message>ok</Message><ErrCode>0</ErrCode><Status>0</Status></info>\n";
  }();
  return xml;
}

void readReply(benchmark::State& state) {
  const std::string& xml = replyWithSteps();
  // The reader logs a line per reply; here it goes nowhere.
  const auto sink = platform::setLogSink([](const std::string&) {});
  for (auto _ : state) {
    auto records = movira::readExpressReply(xml);
    if (!records || !records->tempDict.contains("Data")) state.SkipWithError("the reply was not read");
    benchmark::DoNotOptimize(records);
  }
  platform::setLogSink(sink);
}

void parseWithExpat(benchmark::State& state) {
  const std::string& xml = replyWithSteps();
  for (auto _ : state) {
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    XML_SetElementHandler(
        parser.get(), [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser.get(), [](void*, const XML_Char*, int) {});
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK) {
      state.SkipWithError("the reply was not read");
    }
  }
}

BENCHMARK(readReply)->Name("tracking/movira/4000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(parseWithExpat)->Name("tracking/library/4000")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
