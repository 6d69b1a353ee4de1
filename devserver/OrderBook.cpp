/*
 * Keeps orders and the sends still waiting for a courier in SQLite tables, through statements
 * prepared once in the constructor and reused on every call. Each call binds (which resets the
 * statement), steps, reads the row it needs and resets again, so no statement is left holding
 * rows. send draws the order id from the "next_order_id" counter, advances that counter and
 * "parcels", inserts the order and then files a pending send whose key the app polls. find and
 * save round-trip an order whose id is the decimal text of its integer key, and readOrder rebuilds
 * Order values from the shared column list.
 */
#include "devserver/OrderBook.h"

#include <cmath>
#include <cstdio>

#include "devserver/Numbers.h"

namespace devserver {
namespace {

// The app reads every flag as the text "1" or "0", not as a JSON boolean.
std::string flag(bool on) { return on ? "1" : "0"; }

// Keys carry the sending time, so keys that the app stored in an earlier run of the server
// do not meet the keys of this run.
std::string pendingKey(const std::string& now, int count) {
  // Keeps only the digits of the time and appends the parcel count, padded to at least four
  // digits: a time "12:30:05" with count 7 gives "1230050007". Counts above 9999 print in full.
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
  // Without a courier, a default Courier supplies empty company, name and tel, so the reply always
  // has every member.
  const Courier none;
  const Courier& emp = courier ? *courier : none;
  // "len" is the courier's distance rounded to whole metres as text, and is empty while no courier
  // is assigned.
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

namespace {

// insert_, select() and the indices in readOrder all follow this column order, so a column added
// or moved here must be matched in all three.
constexpr const char* kOrderColumns =
    "id, customer_tel, address, latitude, longitude, payway, pricesyso, state, courier_tel, courier_name, "
    "courier_company, courier_distance, first_of_customer, waybill, uploaded, paid, rated, time, gettime, "
    "finishtime";

std::string select(const std::string& where) { return std::string("SELECT ") + kOrderColumns + " FROM orders " + where; }

Order readOrder(const Statement& row) {
  Order order;
  // The id is stored as an integer and is handed out as its decimal text.
  order.id = std::to_string(row.integer(0));
  order.customerTel = row.text(1);
  order.address = row.text(2);
  order.position = {row.real(3), row.real(4)};
  order.payway = row.text(5);
  order.pricesyso = row.text(6);
  order.state = row.text(7);
  // A courier exists only when courier_tel is not empty. Only name, tel and company are stored, so
  // the other Courier members come back with the values written here.
  if (const auto tel = row.text(8); !tel.empty()) order.courier = Courier{row.text(9), tel, row.text(10), {}, 0, {}};
  order.courierDistance = row.real(11);
  order.firstOfCustomer = row.integer(12) != 0;
  order.waybill = row.text(13);
  order.uploaded = row.integer(14) != 0;
  order.paid = row.integer(15) != 0;
  order.rated = row.integer(16) != 0;
  order.time = row.text(17);
  order.gettime = row.text(18);
  order.finishtime = row.text(19);
  return order;
}

// An order's number as the app sends it back: the digits exactly as we gave them.
std::optional<std::int64_t> orderNumber(const std::string& id) {
  // Rejects any text that does not print back identically, such as "0042", which parses to 42 but
  // prints as "42".
  const auto number = parseWhole<std::int64_t>(id);
  if (!number || std::to_string(*number) != id) return std::nullopt;
  return number;
}

// Reads only the first row, then resets so the statement releases the rest.
std::optional<Order> first(Statement& statement) {
  if (!statement.step()) return std::nullopt;
  Order order = readOrder(statement);
  statement.reset();
  return order;
}

}  // namespace

// Every statement is prepared here against the same database, which must outlive the book because
// only a reference is kept.
OrderBook::OrderBook(Database& database)
    : database_(database),
      counter_(database.prepare("SELECT value FROM counters WHERE name = ?")),
      advance_(database.prepare("UPDATE counters SET value = value + 1 WHERE name = ?")),
      insert_(database.prepare(std::string("INSERT INTO orders (") + kOrderColumns +
                               ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      byId_(database.prepare(select("WHERE id = ?"))),
      update_(database.prepare(
          "UPDATE orders SET state = ?, courier_tel = ?, courier_name = ?, courier_company = ?, courier_distance = ?, "
          "waybill = ?, uploaded = ?, paid = ?, rated = ?, gettime = ?, finishtime = ? WHERE id = ?")),
      byWaybill_(database.prepare(select("WHERE waybill = ? AND uploaded = 1 ORDER BY id LIMIT 1"))),
      byCustomer_(database.prepare(select("WHERE customer_tel = ? ORDER BY id"))),
      hasOrders_(database.prepare("SELECT EXISTS (SELECT 1 FROM orders WHERE customer_tel = ?)")),
      delete_(database.prepare("DELETE FROM orders WHERE id = ?")),
      insertPending_(database.prepare("INSERT INTO pending_sends (key, order_id, polls) VALUES (?, ?, 0)")),
      pending_(database.prepare("SELECT order_id, polls FROM pending_sends WHERE key = ?")),
      countPoll_(database.prepare("UPDATE pending_sends SET polls = polls + 1 WHERE key = ?")) {}

std::string OrderBook::send(Order order, const std::string& now) {
  // The id is the counter's value before it advances: a counter of 5 gives order 5 and leaves 6.
  const std::int64_t id = counter("next_order_id");
  advance_.bind("next_order_id").run();
  advance_.bind("parcels").run();
  // Checked before the insert so the new order does not count itself. An order that was removed no
  // longer makes the next one "not first".
  hasOrders_.bind(order.customerTel).step();
  const bool first = hasOrders_.integer(0) == 0;
  hasOrders_.reset();
  const Courier none;
  const Courier& courier = order.courier ? *order.courier : none;
  // The sending time now is stored as time. Whatever order.time held is not used.
  insert_
      .bind(id, order.customerTel, order.address, order.position.latitude, order.position.longitude, order.payway,
            order.pricesyso, order.state, courier.tel, courier.name, courier.company, order.courierDistance, first,
            order.waybill, order.uploaded, order.paid, order.rated, now, order.gettime, order.finishtime)
      .run();
  // The count is read after "parcels" was advanced, so the key carries this parcel's number.
  const std::string key = pendingKey(now, parcelCount());
  insertPending_.bind(key, id).run();
  return key;
}

std::optional<Order> OrderBook::find(const std::string& id) {
  // An id that is not canonical decimal text finds nothing without a query being run.
  const auto number = orderNumber(id);
  if (!number) return std::nullopt;
  return first(byId_.bind(*number));
}

// Expects an order that came from find, whose id is canonical. Only the columns in update_ change,
// so customer, address, position, price, payway, first and time stay as they were sent.
void OrderBook::save(const Order& order) {
  const Courier none;
  const Courier& courier = order.courier ? *order.courier : none;
  update_
      .bind(order.state, courier.tel, courier.name, courier.company, order.courierDistance, order.waybill,
            order.uploaded, order.paid, order.rated, order.gettime, order.finishtime, *orderNumber(order.id))
      .run();
}

// Only orders whose waybill was uploaded are searched. When several share the number, the lowest
// id wins.
std::optional<Order> OrderBook::withWaybill(const std::string& waybill) { return first(byWaybill_.bind(waybill)); }

std::optional<PendingSend> OrderBook::pending(const std::string& key) {
  // The statement is reset only when a row was found. The next bind resets it in any case.
  if (!pending_.bind(key).step()) return std::nullopt;
  PendingSend found{std::to_string(pending_.integer(0)), static_cast<int>(pending_.integer(1))};
  pending_.reset();
  return found;
}

// A key that has no row changes nothing.
void OrderBook::countPoll(const std::string& key) { countPoll_.bind(key).run(); }

bool OrderBook::remove(const std::string& id) {
  const auto number = orderNumber(id);
  if (!number) return false;
  // The pending_sends row of the order is kept, so a later poll of its key finds it and then fails
  // to find the order.
  delete_.bind(*number).run();
  // changes() counts the rows of the last statement, so the result is true only when the order
  // existed.
  return database_.changes() > 0;
}

std::vector<Order> OrderBook::ofCustomer(const std::string& tel) {
  std::vector<Order> mine;
  byCustomer_.bind(tel);
  while (byCustomer_.step()) mine.push_back(readOrder(byCustomer_));
  return mine;
}

// Narrowed to int for the key and the reply.
int OrderBook::parcelCount() { return static_cast<int>(counter("parcels")); }

std::int64_t OrderBook::counter(const char* name) {
  // Reads a counter row that the book expects to exist. The row is not created here.
  counter_.bind(name).step();
  const std::int64_t value = counter_.integer(0);
  counter_.reset();
  return value;
}

}  // namespace devserver
