#pragma once

#include <chrono>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace devserver {

class Statement;

// A SQLite failure, with SQLite's own code and message.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// One open connection to a SQLite database; closed when it goes.
class Database {
 public:
  // Opens, creating the file when it does not exist; ":memory:" keeps nothing. Throws DatabaseError.
  explicit Database(const std::string& path);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs statements that take no parameters (the schema, pragmas). Throws DatabaseError.
  void execute(const std::string& sql);
  Statement prepare(const std::string& sql);
  // Another connection holding the lock is waited for this long before a statement fails.
  void waitWhenBusy(std::chrono::milliseconds bound);

  // Whether SQLite could open the file for reading only.
  bool readOnly() const;

  // The rows that the last finished statement changed.
  int changes() const;

  sqlite3* handle() const { return db_; }
  [[noreturn]] void fail(int code) const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace devserver
