#include "backend/ReplyRecords.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"

namespace movira {
namespace {

// Where a member's value goes in a record: a text field, a coordinate, or nowhere.
template <typename Record>
struct Slot {
  Text Record::*text = nullptr;
  double* coordinate = nullptr;
};

// How a list reply is walked.
struct WalkRules {
  bool stopAtFirstNonObject;  // else such an element is skipped
  bool skipEmptyObjects;
};

// Reads the records of a reply's top-level array straight from the parser's events, building
// no tree of the reply: the map asks for thousands of couriers at every fix, the order list
// for as many orders. Each element that is an object makes one record, its members put in
// place by Lookup. The reply must still be JSON throughout, nested no deeper than
// kJsonMaxDepth; a member repeated in an object counts with its last value.
template <typename Record, Slot<Record> (*Lookup)(Record&, std::string_view)>
class RecordReader {
 public:
  explicit RecordReader(WalkRules rules) : rules_(rules) {}

  std::vector<std::shared_ptr<Record>> records;
  bool topIsArray = false;
  bool topIsObject = false;
  std::size_t topEntries = 0;  // elements of the array, or members of the object

  bool null() { return scalar(Json()); }
  bool boolean(bool value) { return scalar(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return scalar(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return scalar(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string&) { return scalar(Json(value)); }
  bool binary(Json::binary_t&) { return scalar(Json()); }
  bool string(std::string& value) {
    if (!inMember()) return outsideRecords();
    if (slot_.text) {
      record_.get()->*slot_.text = std::move(value);
    } else if (slot_.coordinate) {
      *slot_.coordinate = coordinateOf(Json(std::move(value)));
    }
    return true;
  }

  bool start_object(std::size_t) {
    if (depth_ == 0) topIsObject = true;
    if (inMember()) {
      scalar(Json::object());
    } else if (depth_ == 1 && topIsArray) {
      ++topEntries;
      if (!stopped_) {
        record_ = std::make_shared<Record>();
        members_ = 0;
      }
    }
    return open();
  }
  bool key(std::string& name) {
    if (depth_ == 1 && topIsObject) ++topEntries;
    if (!(depth_ == 2 && record_)) return true;
    ++members_;
    slot_ = Lookup(*record_, name);
    return true;
  }
  bool end_object() {
    if (--depth_ == 1 && record_) {
      if (members_ > 0 || !rules_.skipEmptyObjects) records.push_back(std::move(record_));
      record_.reset();
    }
    return true;
  }
  bool start_array(std::size_t) {
    if (depth_ == 0) {
      topIsArray = true;
    } else if (inMember()) {
      scalar(Json::array());
    } else {
      outsideRecords();
    }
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

  bool open() { return ++depth_ <= platform::kJsonMaxDepth; }
  bool inMember() const { return depth_ == 2 && record_; }
  // A value that is no record's member: at the top level the reply is no list; as an element
  // of the list it is no record.
  bool outsideRecords() {
    if (depth_ == 0) return false;
    if (depth_ == 1 && topIsArray) {
      ++topEntries;
      if (rules_.stopAtFirstNonObject) stopped_ = true;
    }
    return true;
  }
  bool scalar(const Json& value) {
    if (!inMember()) return outsideRecords();
    if (slot_.text) record_.get()->*slot_.text = platform::textOf(value);
    if (slot_.coordinate) *slot_.coordinate = coordinateOf(value);
    return true;
  }

  const WalkRules rules_;
  int depth_ = 0;
  bool stopped_ = false;
  std::shared_ptr<Record> record_;
  std::size_t members_ = 0;
  Slot<Record> slot_;
};

Slot<XYZPointAnnotation> courierSlot(XYZPointAnnotation& courier, std::string_view name) {
  if (name == "wei") return {.coordinate = &courier.coordinate.latitude};
  if (name == "jing") return {.coordinate = &courier.coordinate.longitude};
  if (name == "name") return {.text = &XYZPointAnnotation::empName};
  if (name == "tel") return {.text = &XYZPointAnnotation::empTel};
  if (name == "company") return {.text = &XYZPointAnnotation::compayName};
  return {};
}

// Reply member for each field of an order, sorted by member; emp_id has none and stays absent.
using OrderMember = std::pair<std::string_view, Text PostGoodsList::*>;
constexpr OrderMember kOrderMembers[] = {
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
static_assert(std::ranges::is_sorted(kOrderMembers, {}, &OrderMember::first));

Slot<PostGoodsList> orderSlot(PostGoodsList&, std::string_view name) {
  const auto found = std::ranges::lower_bound(kOrderMembers, name, {}, &OrderMember::first);
  if (found == std::end(kOrderMembers) || found->first != name) return {};
  return {.text = found->second};
}

}  // namespace

Couriers couriersFromReply(std::string_view reply) {
  RecordReader<XYZPointAnnotation, courierSlot> reader({.stopAtFirstNonObject = false, .skipEmptyObjects = true});
  if (!Json::sax_parse(reply, &reader) || !reader.topIsArray) return {};
  return std::move(reader.records);
}

std::optional<Orders> ordersFromReply(std::string_view reply) {
  RecordReader<PostGoodsList, orderSlot> reader({.stopAtFirstNonObject = true, .skipEmptyObjects = false});
  if (!Json::sax_parse(reply, &reader) || reader.topEntries == 0) return std::nullopt;
  // A non-empty object at the top level holds no order.
  if (!reader.topIsArray) return Orders{};
  return std::move(reader.records);
}

}  // namespace movira
