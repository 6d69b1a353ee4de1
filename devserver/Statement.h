#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace devserver {

class Database;

// A prepared statement: values are bound to its parameters, never written into its text.
// Reset for another run each time it is bound from the first parameter.
class Statement {
 public:
  Statement(Database& database, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds the values to the parameters 1, 2, ... in order, after resetting the statement.
  template <typename... Values>
  Statement& bind(const Values&... values) {
    reset();
    int index = 0;
    (bindOne(++index, values), ...);
    return *this;
  }

  // Steps once: true while a row is there to read. Throws DatabaseError.
  bool step();
  // Runs a statement that returns no rows.
  void run();

  std::int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;

  // Lets go of the rows not read, so the statement holds no lock.
  void reset();

 private:
  void bindOne(int index, std::int64_t value);
  void bindOne(int index, int value) { bindOne(index, static_cast<std::int64_t>(value)); }
  void bindOne(int index, bool value) { bindOne(index, static_cast<std::int64_t>(value)); }
  void bindOne(int index, double value);
  void bindOne(int index, std::string_view value);
  void bindOne(int index, const std::string& value) { bindOne(index, std::string_view(value)); }
  void bindOne(int index, const char* value) { bindOne(index, std::string_view(value)); }

  Database& database_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace devserver
