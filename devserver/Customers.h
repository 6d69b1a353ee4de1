#pragma once

#include <string>

#include "devserver/Database.h"
#include "devserver/Statement.h"

namespace devserver {

// Each customer's points and the account bound for their rebates, by number, kept in the back
// end's data. Not locked: its owner serialises access.
class Customers {
 public:
  explicit Customers(Database& database);

  int points(const std::string& tel);
  void addPoints(const std::string& tel, int points);
  void bindAccount(const std::string& tel, const std::string& account);

 private:
  Statement points_;
  Statement addPoints_;
  Statement bindAccount_;
};

}  // namespace devserver
