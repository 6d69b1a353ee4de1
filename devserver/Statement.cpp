/*
 * Wraps one SQLite prepared statement, prepared with the persistent hint because each is reused
 * for the life of its owner. Every SQLite error code is passed to Database::fail.
 */
#include "devserver/Statement.h"

#include <sqlite3.h>

#include "devserver/Database.h"

namespace devserver {

// On failure statement_ may stay null, and sqlite3_finalize accepts null.
Statement::Statement(Database& database, const std::string& sql) : database_(database) {
  const int code = sqlite3_prepare_v3(database.handle(), sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement_, nullptr);
  if (code != SQLITE_OK) database.fail(code);
}

Statement::~Statement() { sqlite3_finalize(statement_); }

bool Statement::step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // Resets before reporting, so the failed statement can be bound and run again.
  sqlite3_reset(statement_);
  database_.fail(code);
}

// Steps until SQLITE_DONE and discards any rows produced.
void Statement::run() {
  while (step()) {
  }
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double Statement::real(int column) const { return sqlite3_column_double(statement_, column); }

std::string Statement::text(int column) const {
  // A NULL column gives an empty string. The length comes from sqlite3_column_bytes, so the text
  // is not cut at an embedded zero byte.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

void Statement::reset() {
  sqlite3_reset(statement_);
  // Clearing the bindings makes any parameter not bound again read as NULL.
  sqlite3_clear_bindings(statement_);
}

void Statement::bindOne(int index, std::int64_t value) {
  if (const int code = sqlite3_bind_int64(statement_, index, value); code != SQLITE_OK) database_.fail(code);
}

void Statement::bindOne(int index, double value) {
  if (const int code = sqlite3_bind_double(statement_, index, value); code != SQLITE_OK) database_.fail(code);
}

void Statement::bindOne(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view does not need to outlive the call.
  const int code =
      sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (code != SQLITE_OK) database_.fail(code);
}

}  // namespace devserver
