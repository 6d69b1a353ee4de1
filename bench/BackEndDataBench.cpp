// The local back end's data in SQLite: one send, and one customer's order list, with many
// orders stored beside the same work with few.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "devserver/FormFields.h"
#include "devserver/ShippingService.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kListed = "13800000000";
constexpr int kListedOrders = 1000;

devserver::FormFields sendForm(const std::string& tel) {
  return devserver::FormFields::parse("tel=" + tel +
                                      "&site=%E5%8C%97%E4%BA%AC%E5%B8%82%E4%B8%9C%E5%9F%8E%E5%8C%BA1%E5%8F%B7"
                                      "&coords=%3B%3B39.915000%3B116.404000&version=2.0.5&imei=&jiage=%E5%B9%B3%E5%8F%B0"
                                      "&fangshi=%E7%8E%B0%E9%87%91&expresschoice=");
}

// A back end on a data file of its own, holding the listed customer's 1,000 orders spread
// evenly among the given number of orders.
class Store {
 public:
  explicit Store(int orders) : folder_(madeFolder()) {
    devserver::Options options;
    options.dataFile = (folder_ / "data.sqlite3").string();
    service_ = std::make_unique<devserver::ShippingService>(options);
    const int every = orders / kListedOrders;
    for (int i = 0; i < orders; ++i) {
      service_->send(sendForm(i % every == 0 ? kListed : "139" + std::to_string(10000000 + i / 10)));
    }
    nextId_ = 1001 + orders;
  }
  ~Store() {
    service_.reset();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  devserver::ShippingService& service() { return *service_; }
  // The number that the next send gets.
  int nextId() { return nextId_++; }

 private:
  static fs::path madeFolder() {
    std::string folder = (fs::temp_directory_path() / "movira-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
    return folder;
  }

  fs::path folder_;
  std::unique_ptr<devserver::ShippingService> service_;
  int nextId_ = 0;
};

Store& store(int orders) {
  static std::map<int, std::unique_ptr<Store>> made;
  auto& entry = made[orders];
  if (!entry) entry = std::make_unique<Store>(orders);
  return *entry;
}

// Each send is withdrawn untimed, so the store keeps its size however long the run.
void sendOne(benchmark::State& state) {
  Store& stored = store(static_cast<int>(state.range(0)));
  const auto form = sendForm("13700000000");
  for (auto _ : state) {
    const auto sent = stored.service().send(form);
    state.PauseTiming();
    const auto withdrawn =
        stored.service().deleteOrder(devserver::FormFields::parse("id=" + std::to_string(stored.nextId())));
    if (sent.value("result", "") != "ok" || withdrawn.value("result", "") != "ok") {
      state.SkipWithError("the send was not stored");
      break;
    }
    state.ResumeTiming();
  }
}

void listOrders(benchmark::State& state) {
  Store& stored = store(static_cast<int>(state.range(0)));
  const auto form = devserver::FormFields::parse(std::string("phone=") + kListed);
  for (auto _ : state) {
    const auto list = stored.service().orders(form);
    if (list.size() != static_cast<std::size_t>(kListedOrders)) state.SkipWithError("the list lost orders");
    benchmark::DoNotOptimize(list);
  }
}

BENCHMARK(sendOne)->Name("store_send")->Arg(1000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(listOrders)->Name("store_list")->Arg(1000)->Arg(40000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
