// Reading the order list into records beside a bare parse of the same reply.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/ReplyRecords.h"

namespace {

// The reply of an order list of the given length, with every member an order has.
const std::string& ordersReply(int count) {
  // Each built reply is kept per count, so both benchmarks that ask for the same count share one
  // string and the JSON is built once. A reference into the map stays valid as other counts are
  // added, because std::map never moves its nodes.
  static std::map<int, std::string> made;
  auto& reply = made[count];
  // An empty string marks a count not yet built. A dumped array is never empty (an empty one is
  // "[]"), so a built reply is never rebuilt.
  if (!reply.empty()) return reply;
  nlohmann::json orders = nlohmann::json::array();
  // For count 10000 the ids run from 100000 to 109999, cusUpload alternates 0 and 1, and paystate
  // is "1" for ids whose index is a multiple of 3.
  for (int i = 0; i < count; ++i) {
    orders.push_back({{"address", "北京市东城区东长安街" + std::to_string(i) + "号"},
                      {"cusUpload", i % 2},
                      {"empCom", "顺丰快递"},
                      {"empName", "王师傅"},
                      {"empState", "1"},
                      {"empTel", "13900000001"},
                      {"finishtime", "2015-06-01 12:00:00"},
                      {"first", "0"},
                      {"gettime", "2015-06-01 10:05:00"},
                      {"id", 100000 + i},
                      {"lat", "39.915"},
                      {"len", "3"},
                      {"lon", "116.404"},
                      {"name", "张三"},
                      {"state", "2"},
                      {"tel", "13800138000"},
                      {"time", "2015-06-01 10:00:00"},
                      {"paystate", i % 3 == 0 ? "1" : "0"},
                      {"cusExpnum", "YT" + std::to_string(880000000 + i)},
                      {"payway", "现金"},
                      {"pricesyso", "平台"},
                      {"comment", 0}});
  }
  // dump() with no indent writes compact JSON and keeps the Chinese text as raw UTF-8 rather than
  // escaping it.
  reply = orders.dump();
  return reply;
}

void readOrders(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::string& reply = ordersReply(static_cast<int>(count));
  for (auto _ : state) {
    // A failed read or a list shorter than count marks the run as an error instead of reporting a
    // time for a partial read.
    const auto orders = movira::ordersFromReply(reply);
    if (!orders || orders->size() != count) state.SkipWithError("not every order was read");
  }
  // Items are iterations times orders, so the reported rate is orders per second. For example, 5
  // iterations at 40000 count 200000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void parseBare(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const std::string& reply = ordersReply(static_cast<int>(count));
  for (auto _ : state) {
    // Only the generic tree is built here; the size of its top-level array must equal count, which
    // mirrors the check on the records.
    if (nlohmann::json::parse(reply).size() != count) state.SkipWithError("not every order was read");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Both benchmarks run at the same two lengths with wall-clock time in milliseconds, so paired
// results compare directly.
BENCHMARK(readOrders)->Name("orders/movira")->Arg(10000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(parseBare)->Name("orders/library")->Arg(10000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
