/*
 * Keeps each customer's points and rebate account by number through three prepared statements,
 * which create the row on first use.
 */
#include "devserver/Customers.h"

namespace devserver {

Customers::Customers(Database& database)
    : points_(database.prepare("SELECT points FROM customers WHERE tel = ?")),
      addPoints_(database.prepare("INSERT INTO customers (tel, points) VALUES (?1, ?2) "
                                  "ON CONFLICT (tel) DO UPDATE SET points = points + ?2")),
      bindAccount_(database.prepare("INSERT INTO customers (tel, rebate_account) VALUES (?1, ?2) "
                                    "ON CONFLICT (tel) DO UPDATE SET rebate_account = ?2")) {}

int Customers::points(const std::string& tel) {
  // A customer without a row has 0 points.
  const int found = points_.bind(tel).step() ? static_cast<int>(points_.integer(0)) : 0;
  points_.reset();
  return found;
}

// The first call inserts the row with these points; later calls add to them.
void Customers::addPoints(const std::string& tel, int points) { addPoints_.bind(tel, points).run(); }

// The account replaces any earlier one; a new row starts at the default 0 points.
void Customers::bindAccount(const std::string& tel, const std::string& account) {
  bindAccount_.bind(tel, account).run();
}

}  // namespace devserver
