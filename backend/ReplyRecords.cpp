#include "backend/ReplyRecords.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "backend/ReplyMembers.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

namespace movira {
namespace {

double coordinateMember(const Json& object, const char* name) {
  const auto it = object.find(name);
  // Single precision, as the server's couriers were always read.
  return it == object.end() ? 0.0 : static_cast<double>(platform::floatValue(*it));
}

std::shared_ptr<XYZPointAnnotation> courierFrom(const Json& element) {
  auto courier = std::make_shared<XYZPointAnnotation>();
  courier->coordinate.latitude = coordinateMember(element, "wei");
  courier->coordinate.longitude = coordinateMember(element, "jing");
  courier->empName = replyText(element, "name");
  courier->empTel = replyText(element, "tel");
  courier->compayName = replyText(element, "company");
  return courier;
}

// Reply member for each field of an order, in the order in which an object holds its members;
// emp_id has none and stays absent.
constexpr std::pair<std::string_view, Text PostGoodsList::*> kOrderMembers[] = {
    {"address", &PostGoodsList::address},     {"comment", &PostGoodsList::jifenStaste},
    {"cusExpnum", &PostGoodsList::cusExpnum}, {"cusUpload", &PostGoodsList::cusUpload},
    {"empCom", &PostGoodsList::empCom},       {"empName", &PostGoodsList::empName},
    {"empState", &PostGoodsList::empState},   {"empTel", &PostGoodsList::empTel},
    {"finishtime", &PostGoodsList::finishtime}, {"first", &PostGoodsList::first},
    {"gettime", &PostGoodsList::gettime},     {"id", &PostGoodsList::_id},
    {"lat", &PostGoodsList::lat},             {"len", &PostGoodsList::len},
    {"lon", &PostGoodsList::lon},             {"name", &PostGoodsList::name},
    {"paystate", &PostGoodsList::paystate},   {"payway", &PostGoodsList::payway},
    {"pricesyso", &PostGoodsList::pricesyso}, {"state", &PostGoodsList::state},
    {"tel", &PostGoodsList::tel},             {"time", &PostGoodsList::time},
};
static_assert(std::ranges::is_sorted(kOrderMembers, {}, &std::pair<std::string_view, Text PostGoodsList::*>::first));

// The member's text form, its text moved out of the reply, which is read once.
Text takeText(Json& value) {
  if (value.is_string()) return std::move(value.get_ref<std::string&>());
  return platform::textOf(value);
}

// One walk over the element's members beside the sorted field table.
std::shared_ptr<PostGoodsList> orderFrom(Json& element) {
  auto order = std::make_shared<PostGoodsList>();
  auto field = std::begin(kOrderMembers);
  for (auto& [name, value] : element.get_ref<Json::object_t&>()) {
    while (field != std::end(kOrderMembers) && field->first < name) ++field;
    if (field == std::end(kOrderMembers)) break;
    if (field->first == name) (*order).*(field->second) = takeText(value);
  }
  return order;
}

}  // namespace

Couriers couriersFromReply(std::string_view reply) {
  Couriers couriers;
  const auto json = platform::readJsonStrict(reply);
  if (!json || !json->is_array()) return couriers;
  for (const auto& element : *json) {
    if (element.is_object() && !element.empty()) couriers.push_back(courierFrom(element));
  }
  return couriers;
}

std::optional<Orders> ordersFromReply(std::string_view reply) {
  auto json = platform::readJsonStrict(reply);
  if (!json || json->empty()) return std::nullopt;
  Orders orders;
  // The walk stops at the first element that is no order; a non-empty object has none.
  if (!json->is_array()) return orders;
  orders.reserve(json->size());
  for (auto& element : *json) {
    if (!element.is_object()) break;
    orders.push_back(orderFrom(element));
  }
  return orders;
}

}  // namespace movira
