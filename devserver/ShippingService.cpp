/*
 * Answers each app endpoint with the JSON the app expects. A request is first checked with
 * incomplete for its required and non-empty keys, then read under mutex_, or changed inside
 * changing, which adds a transaction committed before the reply. Endpoints about one order go
 * through actOnOrder, which finds the order, applies a lambda and saves it. An order moves from
 * waiting to accepted through assign, then to handed over through confirmHandOver. Waybill upload,
 * payment and rating are only allowed after that.
 */
#include "devserver/ShippingService.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

#include "devserver/DataFile.h"
#include "devserver/Numbers.h"
#include "devserver/Transaction.h"
#include "devserver/TrackingReply.h"

namespace devserver {
namespace {

// Most endpoints fail with "err". Pay and rate use kFailedReport instead.
constexpr std::string_view kFailed = "err";
// Payment reports and ratings are read as failed only on this result.
constexpr std::string_view kFailedReport = "error";
constexpr int kPointsPerRating = 10;
constexpr double kHighestRating = 5.0;
// The rating screen sends 10 points, or -20 when every answer is the lowest.
constexpr int kFewestRatingPoints = -20;
constexpr int kMostRatingPoints = 10;

// A paid amount is at least one fen once rounded to fen.
bool isPositiveAmount(const std::string& text) {
  // Rounding to fen before comparing: "0.01" gives 1 and passes, while "0.004" gives 0.4, rounds
  // to 0 and fails. Negative and unparsable amounts also fail.
  const auto amount = parseNumber(text);
  return amount && std::round(*amount * 100) >= 1;
}

Json failure(std::string_view result, const std::string& message) {
  return {{"result", result}, {"msg", message}};
}

Json success() { return {{"result", "ok"}}; }

// The reply to a request that lacks a key of the endpoint's body, or leaves empty a key that
// the endpoint cannot do without.
std::optional<Json> incomplete(const FormFields& form, std::initializer_list<std::string_view> keys,
                               std::initializer_list<std::string_view> filled,
                               std::string_view result) {
  // Keys that are absent come first, then keys that are present but empty. A tel sent empty with
  // no imei gives "缺少参数: imei tel".
  auto absent = form.missing(keys);
  for (const auto key : filled) {
    const auto value = form.value(key);
    if (value && value->empty()) absent.emplace_back(key);
  }
  if (absent.empty()) return std::nullopt;
  std::string message = "缺少参数:";
  for (const auto& key : absent) message += " " + key;
  return failure(result, message);
}

std::string now() {
  // Local time through the POSIX localtime_r, in the form that the order fields and the pending
  // keys use.
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Example: 31.2304167 becomes 31.230417.
double sixDecimals(double degrees) { return std::round(degrees * 1e6) / 1e6; }

// The app shows the part before ";" and calls the 11 digits after "他的电话是".
std::string acceptanceMessage(const Courier& courier) {
  return courier.company + "快递员" + courier.name + "已接单，他的电话是" + courier.tel +
         ";请保持电话畅通";
}

}  // namespace

// openDataFile reads options_ and not the parameter, which has already been moved from. The
// members must therefore stay declared in this order: options_, then database_, then the
// directories built on it.
ShippingService::ShippingService(Options options)
    : options_(std::move(options)),
      database_(openDataFile(options_.dataFile)),
      couriers_(options_.seed, *database_),
      orders_(*database_),
      customers_(*database_) {}

Json ShippingService::couriersAround(const FormFields& form) {
  if (auto reply = incomplete(form, {"place"}, {}, kFailed)) return *reply;
  const auto position = parsePlace(form.text("place"));
  if (!position) return failure(kFailed, "位置无效");
  // Runs inside a transaction like a change, so whatever the directory writes while answering is
  // committed along with the reply.
  return changing([&] {
    Json list = Json::array();
    for (const auto& courier : couriers_.around(*position)) {
      list.push_back({{"wei", sixDecimals(courier.position.latitude)},
                      {"jing", sixDecimals(courier.position.longitude)},
                      {"name", courier.name},
                      {"tel", courier.tel},
                      {"company", courier.company}});
    }
    return list;
  });
}

Json ShippingService::send(const FormFields& form) {
  // Only tel and site must be non-empty. version, imei and expresschoice only have to be present
  // and are not read.
  if (auto reply = incomplete(
          form, {"tel", "site", "coords", "version", "imei", "jiage", "fangshi", "expresschoice"},
          {"tel", "site"}, kFailed)) {
    return *reply;
  }
  const auto position = parsePlace(form.text("coords"));
  if (!position) return failure(kFailed, "位置无效");
  Order order;
  order.customerTel = form.text("tel");
  order.address = form.text("site");
  order.position = *position;
  order.payway = form.text("fangshi");
  order.pricesyso = form.text("jiage");
  return changing([&]() -> Json {
    // expcount is the parcel count after this send has advanced it.
    const std::string key = orders_.send(std::move(order), now());
    return {{"result", "ok"}, {"date", key}, {"expcount", std::to_string(orders_.parcelCount())}};
  });
}

Json ShippingService::pollSend(const FormFields& form) {
  if (auto reply = incomplete(form, {"tel", "date"}, {"date"}, kFailed)) return *reply;
  const std::string key = form.text("date");
  return changing([&]() -> Json {
    const auto pending = orders_.pending(key);
    if (!pending) return failure(kFailed, "没有这次发货");
    auto order = orders_.find(pending->orderId);
    if (!order) return failure(kFailed, "订单已撤销");
    // The poll is counted first, but the test uses the count read before it, plus one. With
    // acceptAfterPolls 2, the first poll has 0 + 1 and gets "wait", and the second has 1 + 1 and
    // assigns a courier. With 0 or 1, the first poll assigns.
    orders_.countPoll(key);
    if (!order->courier && pending->polls + 1 >= options_.acceptAfterPolls) {
      assign(*order, couriers_.around(order->position).front());
      orders_.save(*order);
    }
    // Once a courier is assigned, every later poll returns ok with the same courier.
    if (!order->courier) return {{"result", "wait"}, {"msg", "正在等待快递员接单"}};
    return {{"result", "ok"}, {"msg", acceptanceMessage(*order->courier)}};
  });
}

Json ShippingService::orders(const FormFields& form) {
  // Read only, so the lock is taken without a transaction. An unknown phone gets an empty list.
  if (auto reply = incomplete(form, {"phone"}, {"phone"}, kFailed)) return *reply;
  std::lock_guard lock(mutex_);
  Json list = Json::array();
  for (const Order& order : orders_.ofCustomer(form.text("phone"))) list.push_back(order.toJson());
  return list;
}

Json ShippingService::deleteOrder(const FormFields& form) {
  return actOnOrder(form, {"id"}, kFailed, [this](Order& order) -> std::optional<std::string> {
    // Removes the order in any state, unlike cancel.
    orders_.remove(std::string(order.id));
    return std::nullopt;
  });
}

Json ShippingService::sendAgain(const FormFields& form) {
  return actOnOrder(form, {"id"}, kFailed, [this](Order& order) -> std::optional<std::string> {
    if (order.state == kStateHandedOver) return "货物已交给快递员";
    // Sent again, the order goes to the next courier around, who takes it at once.
    const auto around = couriers_.around(order.position);
    // The next courier after the current one, wrapping around. With three couriers and the current
    // one third, the order goes to the first. With no courier, or one not in the list, it goes to
    // the first.
    std::size_t next = 0;
    for (std::size_t i = 0; i < around.size(); ++i) {
      if (order.courier && around[i].tel == order.courier->tel) next = (i + 1) % around.size();
    }
    assign(order, around[next]);
    return std::nullopt;
  });
}

Json ShippingService::cancel(const FormFields& form) {
  return actOnOrder(form, {"id"}, kFailed, [this](Order& order) -> std::optional<std::string> {
    if (order.state == kStateHandedOver) return "货物已交给快递员";
    orders_.remove(std::string(order.id));
    return std::nullopt;
  });
}

Json ShippingService::confirmHandOver(const FormFields& form) {
  return actOnOrder(form, {"id"}, kFailed, [](Order& order) -> std::optional<std::string> {
    if (order.state != kStateAccepted) return "订单还没有快递员接单";
    // Only an accepted order can be handed over. finishtime marks the hand-over.
    order.state = kStateHandedOver;
    order.finishtime = now();
    return std::nullopt;
  });
}

Json ShippingService::uploadWaybill(const FormFields& form) {
  // Read outside the lambda. CouNum only has to be present, so an empty value is reported by the
  // action, and only after the state check.
  const std::string waybill = form.text("CouNum");
  return actOnOrder(form, {"CouNum", "id"}, kFailed,
                    [&](Order& order) -> std::optional<std::string> {
                      if (order.state != kStateHandedOver) return "货物还没有交给快递员";
                      if (waybill.empty()) return "运单号为空";
                      order.waybill = waybill;
                      order.uploaded = true;
                      return std::nullopt;
                    });
}

Json ShippingService::pay(const FormFields& form) {
  // Worked out before the order is looked up, so an unknown id reports "订单不存在" before a bad
  // payment report does.
  const bool validReport =
      !form.text("tradeNo").empty() && isPositiveAmount(form.text("money"));
  return actOnOrder(form, {"id", "tradeNo", "goodsName", "money", "userTel"}, kFailedReport,
                    [&](Order& order) -> std::optional<std::string> {
                      if (!validReport) return "支付信息无效";
                      if (order.state != kStateHandedOver) return "货物还没有交给快递员";
                      order.paid = true;
                      return std::nullopt;
                    });
}

Json ShippingService::rate(const FormFields& form) {
  const auto rating = parseNumber(form.text("rating"));
  const auto points = parseInteger(form.text("jinfen"));
  const std::string content = form.text("content");
  return actOnOrder(form, {"id", "rating", "content", "jinfen"}, kFailedReport,
                    [&](Order& order) -> std::optional<std::string> {
                      // A rating must lie in 0 to 5 and the points in -20 to 10. The checks run in
                      // this order, so an invalid rating is reported even on an order that cannot
                      // be rated.
                      if (!rating || *rating < 0 || *rating > kHighestRating || !points ||
                          *points < kFewestRatingPoints || *points > kMostRatingPoints)
                        return "评价无效";
                      if (order.state != kStateHandedOver || !order.courier)
                        return "订单还不能评价";
                      if (order.rated) return "订单已评价";
                      couriers_.rate(order.courier->tel, {*rating, content}, *points);
                      order.rated = true;
                      // The customer always gets 10 points. The jinfen points go to the courier
                      // instead.
                      customers_.addPoints(order.customerTel, kPointsPerRating);
                      return std::nullopt;
                    });
}

Json ShippingService::bindAccount(const FormFields& form) {
  // Both keys must be present and non-empty.
  if (auto reply = incomplete(form, {"zhanghao", "phone"}, {"zhanghao", "phone"}, kFailed)) {
    return *reply;
  }
  return changing([&] {
    customers_.bindAccount(form.text("phone"), form.text("zhanghao"));
    return success();
  });
}

Json ShippingService::courierInfo(const FormFields& form) {
  if (auto reply = incomplete(form, {"phone"}, {"phone"}, kFailed)) return *reply;
  // Read only, under the lock without a transaction.
  std::lock_guard lock(mutex_);
  const auto courier = couriers_.find(form.text("phone"));
  if (!courier) return failure(kFailed, "没有这位快递员");
  Json apps = Json::array();
  for (const auto& entry : courier->ratings) {
    apps.push_back({{"rating", entry.rating}, {"content", entry.content}});
  }
  return {{"result", "ok"}, {"point", courier->points}, {"apps", apps}};
}

Json ShippingService::customerPoints(const FormFields& form) {
  if (auto reply = incomplete(form, {"tel"}, {"tel"}, kFailed)) return *reply;
  std::lock_guard lock(mutex_);
  return {{"result", "ok"}, {"point", customers_.points(form.text("tel"))}};
}

// Needs no lock: it only reads options_, which is const.
Json ShippingService::version(const std::string& downloadUrl) const {
  return {
      {"result",
       {{"list", Json::array({{{"version", options_.version}, {"qiyedownUrl", downloadUrl}}})}}}};
}

std::string ShippingService::track(const std::string& waybill, const std::string& companyCode) {
  std::lock_guard lock(mutex_);
  const auto order = orders_.withWaybill(waybill);
  // The pointer is null when no uploaded order has this waybill, and it is valid only during the
  // call.
  return trackingReply(waybill, companyCode, order ? &*order : nullptr);
}

Json ShippingService::actOnOrder(const FormFields& form,
                                 std::initializer_list<std::string_view> keys,
                                 std::string_view failureResult, const OrderAction& action) {
  // id is always required to be non-empty, in addition to the keys of each endpoint.
  if (auto reply = incomplete(form, keys, {"id"}, failureResult)) return *reply;
  return changing([&] {
    auto order = orders_.find(form.text("id"));
    if (!order) return failure(failureResult, "订单不存在");
    // When the action reports a problem, the order is not saved. The transaction still commits, so
    // anything the action had written would be kept.
    if (auto problem = action(*order)) return failure(failureResult, *problem);
    // Saving an order that the action removed changes no row.
    orders_.save(*order);
    return success();
  });
}

// Only changes the order in memory. Callers save it, either themselves or through actOnOrder.
void ShippingService::assign(Order& order, const Courier& courier) {
  order.courier = courier;
  order.courierDistance = distanceMetres(order.position, courier.position);
  order.state = kStateAccepted;
  order.gettime = now();
}

}  // namespace devserver
