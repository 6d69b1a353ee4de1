#include "devserver/OrderBook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace devserver {
namespace {

std::string flag(bool on) { return on ? "1" : "0"; }

// Keys carry the sending time, so keys that the app stored in an earlier run of the server
// do not meet the keys of this run.
std::string pendingKey(const std::string& now, int count) {
  std::string key;
  for (char c : now) {
    if (c >= '0' && c <= '9') key += c;
  }
  char serial[16];
  std::snprintf(serial, sizeof serial, "%04d", count);
  return key + serial;
}

}  // namespace

nlohmann::json Order::toJson() const {
  const Courier none;
  const Courier& emp = courier ? *courier : none;
  return {
      {"address", address},
      {"cusUpload", flag(uploaded)},
      {"empCom", emp.company},
      {"empName", emp.name},
      {"empState", flag(courier.has_value())},
      {"empTel", emp.tel},
      {"finishtime", finishtime},
      {"first", flag(firstOfCustomer)},
      {"gettime", gettime},
      {"id", id},
      {"lat", degreesText(position.latitude)},
      {"len", courier ? std::to_string(std::lround(courierDistance)) : std::string()},
      {"lon", degreesText(position.longitude)},
      {"name", ""},
      {"state", state},
      {"tel", customerTel},
      {"time", time},
      {"paystate", flag(paid)},
      {"cusExpnum", waybill},
      {"payway", payway},
      {"pricesyso", pricesyso},
      {"comment", flag(rated)},
  };
}

std::string OrderBook::send(Order order, const std::string& now) {
  order.id = std::to_string(nextId_++);
  order.time = now;
  order.firstOfCustomer = ofCustomer(order.customerTel).empty();
  ++parcelCount_;
  const std::string key = pendingKey(now, parcelCount_);
  pending_[key] = PendingSend{order.id, 0};
  orders_.push_back(std::move(order));
  return key;
}

Order* OrderBook::find(const std::string& id) {
  const auto order = std::ranges::find(orders_, id, &Order::id);
  return order == orders_.end() ? nullptr : &*order;
}

const Order* OrderBook::withWaybill(const std::string& waybill) const {
  const auto order = std::ranges::find_if(orders_, [&](const Order& o) { return o.uploaded && o.waybill == waybill; });
  return order == orders_.end() ? nullptr : &*order;
}

PendingSend* OrderBook::pending(const std::string& key) {
  const auto entry = pending_.find(key);
  return entry == pending_.end() ? nullptr : &entry->second;
}

bool OrderBook::remove(const std::string& id) {
  return std::erase_if(orders_, [&](const Order& order) { return order.id == id; }) > 0;
}

std::vector<const Order*> OrderBook::ofCustomer(const std::string& tel) const {
  std::vector<const Order*> mine;
  for (const auto& order : orders_) {
    if (order.customerTel == tel) mine.push_back(&order);
  }
  return mine;
}

}  // namespace devserver
