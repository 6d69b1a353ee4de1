#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/CourierDirectory.h"
#include "devserver/Geo.h"

namespace devserver {

// Order states as the app compares them.
inline constexpr const char* kStateWaiting = "0";
inline constexpr const char* kStateAccepted = "1";
inline constexpr const char* kStateHandedOver = "2";

struct Order {
  std::string id;
  std::string customerTel;
  std::string address;
  Position position;
  std::string payway;
  std::string pricesyso;
  std::string state = kStateWaiting;
  std::optional<Courier> courier;
  double courierDistance = 0;
  bool firstOfCustomer = false;
  std::string waybill;
  bool uploaded = false;
  bool paid = false;
  bool rated = false;
  std::string time;
  std::string gettime;
  std::string finishtime;

  // The order as the order list reads it: its 22 members, every one a text.
  nlohmann::json toJson() const;
};

// A send waiting for a courier, under the key ("date") that the app polls with.
struct PendingSend {
  std::string orderId;
  int polls = 0;
};

// The orders and the sends waiting for acceptance; not locked, its owner serialises access.
class OrderBook {
 public:
  // Files a new order and returns the key under which its acceptance is polled.
  std::string send(Order order, const std::string& now);

  Order* find(const std::string& id);
  // The order whose waybill number has been uploaded as this one.
  const Order* withWaybill(const std::string& waybill) const;
  PendingSend* pending(const std::string& key);
  bool remove(const std::string& id);
  std::vector<const Order*> ofCustomer(const std::string& tel) const;

  int parcelCount() const { return parcelCount_; }

 private:
  std::vector<Order> orders_;
  std::map<std::string, PendingSend> pending_;
  int parcelCount_ = 0;
  int nextId_ = 1001;
};

}  // namespace devserver
