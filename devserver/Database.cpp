/*
 * Wraps one SQLite connection. The constructor opens or creates the file and turns on extended
 * result codes. Each failing call becomes a DatabaseError, raised by fail with the connection's
 * last message. prepare builds a Statement tied to this connection.
 */
#include "devserver/Database.h"

#include <sqlite3.h>

#include "devserver/Statement.h"

namespace devserver {

Database::Database(const std::string& path) {
  const int code = sqlite3_open_v2(path.c_str(), &db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    // When the open could not even allocate a handle, db_ stays null and the message comes from
    // the code alone.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    throw DatabaseError(code, message);
  }
  sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() { sqlite3_close(db_); }

void Database::execute(const std::string& sql) {
  const int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code);
}

Statement Database::prepare(const std::string& sql) { return Statement(*this, sql); }

void Database::waitWhenBusy(std::chrono::milliseconds bound) {
  sqlite3_busy_timeout(db_, static_cast<int>(bound.count()));
}

bool Database::readOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

int Database::changes() const { return sqlite3_changes(db_); }

// Masking with 0xff keeps the primary result code, so callers see, for example, SQLITE_CONSTRAINT
// rather than one of its extended variants.
void Database::fail(int code) const { throw DatabaseError(code & 0xff, sqlite3_errmsg(db_)); }

}  // namespace devserver
