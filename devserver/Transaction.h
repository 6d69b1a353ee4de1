#pragma once

#include "devserver/Database.h"

namespace devserver {

// A write transaction, taken at once (so two programs on one file wait at its start rather
// than fail half-way); rolled back unless committed.
class Transaction {
 public:
  explicit Transaction(Database& database) : database_(database) { database_.execute("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) {
      try {
        database_.execute("ROLLBACK");
      } catch (const DatabaseError&) {
        // SQLite has already rolled back after the failure that brought us here.
      }
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit() {
    database_.execute("COMMIT");
    done_ = true;
  }

 private:
  Database& database_;
  bool done_ = false;
};

}  // namespace devserver
