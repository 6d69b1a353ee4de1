#include "backend/ReplyRecords.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

namespace movira {
namespace {

// Reads the couriers straight from the parser's events, building no tree of the reply: the
// map asks for thousands of them at every fix. The reply still has to be JSON throughout,
// nested no deeper than kJsonMaxDepth, or it gives no courier.
class CourierReader {
 public:
  Couriers couriers;

  bool null() { return scalar(Json()); }
  bool boolean(bool value) { return scalar(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return scalar(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return scalar(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return scalar(Json(value)); }
  bool binary(Json::binary_t&) { return scalar(Json()); }
  bool string(std::string& value) {
    if (!inMember()) return depth_ > 0;
    if (text_) {
      courier_.get()->*text_ = std::move(value);
    } else if (coordinate_) {
      *coordinate_ = coordinateOf(Json(std::move(value)));
    }
    return true;
  }

  bool start_object(std::size_t) {
    // A list of couriers or nothing: an object at the top level gives none.
    if (depth_ == 0) return false;
    if (depth_ == 1) {
      courier_ = std::make_shared<XYZPointAnnotation>();
      members_ = 0;
    }
    // A member that holds an object has no text and no position.
    if (inMember()) scalar(Json::object());
    return open();
  }
  bool key(std::string& name) {
    if (depth_ != 2 || !courier_) return true;
    ++members_;
    text_ = nullptr;
    coordinate_ = nullptr;
    if (name == "wei") coordinate_ = &courier_->coordinate.latitude;
    if (name == "jing") coordinate_ = &courier_->coordinate.longitude;
    if (name == "name") text_ = &XYZPointAnnotation::empName;
    if (name == "tel") text_ = &XYZPointAnnotation::empTel;
    if (name == "company") text_ = &XYZPointAnnotation::compayName;
    return true;
  }
  bool end_object() {
    --depth_;
    if (depth_ == 1 && courier_) {
      // An empty object is no courier.
      if (members_ > 0) couriers.push_back(std::move(courier_));
      courier_.reset();
    }
    return true;
  }
  bool start_array(std::size_t) {
    // A member that holds an array has no text and no position.
    if (inMember()) scalar(Json::array());
    return open();
  }
  bool end_array() {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  // Single precision, as the server's couriers were always read.
  static double coordinateOf(const Json& value) { return static_cast<double>(platform::floatValue(value)); }

  bool inMember() const { return depth_ == 2 && courier_; }
  bool open() { return ++depth_ <= platform::kJsonMaxDepth; }
  // A value at the top level is no list; inside a courier, a member's value.
  bool scalar(const Json& value) {
    if (depth_ == 0) return false;
    if (!inMember()) return true;
    if (text_) courier_.get()->*text_ = platform::textOf(value);
    if (coordinate_) *coordinate_ = coordinateOf(value);
    return true;
  }

  int depth_ = 0;
  std::shared_ptr<XYZPointAnnotation> courier_;
  int members_ = 0;
  Text XYZPointAnnotation::*text_ = nullptr;
  double* coordinate_ = nullptr;
};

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
  CourierReader reader;
  if (!Json::sax_parse(reply, &reader)) return {};
  return std::move(reader.couriers);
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
