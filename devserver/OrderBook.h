#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "devserver/CourierDirectory.h"
#include "devserver/Database.h"
#include "devserver/Geo.h"
#include "devserver/Statement.h"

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

// The orders and the sends waiting for acceptance, kept in the back end's data; not locked,
// its owner serialises access and holds the transaction around each change.
class OrderBook {
 public:
  explicit OrderBook(Database& database);

  // Files a new order and returns the key under which its acceptance is polled.
  std::string send(Order order, const std::string& now);

  std::optional<Order> find(const std::string& id);
  // Keeps what changed in an order that find() gave.
  void save(const Order& order);
  // The order whose waybill number has been uploaded as this one.
  std::optional<Order> withWaybill(const std::string& waybill);
  std::optional<PendingSend> pending(const std::string& key);
  void countPoll(const std::string& key);
  bool remove(const std::string& id);
  std::vector<Order> ofCustomer(const std::string& tel);

  int parcelCount();

 private:
  std::int64_t counter(const char* name);

  Database& database_;
  Statement counter_;
  Statement advance_;
  Statement insert_;
  Statement byId_;
  Statement update_;
  Statement byWaybill_;
  Statement byCustomer_;
  Statement hasOrders_;
  Statement delete_;
  Statement insertPending_;
  Statement pending_;
  Statement countPoll_;
};

}  // namespace devserver
