#include "devserver/DataFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "devserver/Statement.h"
#include "devserver/Transaction.h"

namespace devserver {
namespace {

// Marks the file as ours ("MVRA"), beside the schema's version in user_version.
constexpr std::int64_t kApplicationId = 0x4D565241;
constexpr std::int64_t kSchemaVersion = 1;
// Another program on the same file holds a write for milliseconds; this is far beyond that.
constexpr std::chrono::milliseconds kBusyBound{10000};

// Every lookup that the endpoints make has its key or index here.
constexpr const char* kSchema = R"(
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO counters VALUES ('next_order_id', 1001), ('parcels', 0);
CREATE TABLE customers (
  tel TEXT PRIMARY KEY,
  points INTEGER NOT NULL DEFAULT 0,
  rebate_account TEXT
) WITHOUT ROWID;
CREATE TABLE couriers (
  tel TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  company TEXT NOT NULL,
  points INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE courier_ratings (
  id INTEGER PRIMARY KEY,
  courier_tel TEXT NOT NULL REFERENCES couriers (tel),
  rating REAL NOT NULL,
  content TEXT NOT NULL
);
CREATE INDEX courier_ratings_by_courier ON courier_ratings (courier_tel, id);
CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  customer_tel TEXT NOT NULL,
  address TEXT NOT NULL,
  latitude REAL NOT NULL,
  longitude REAL NOT NULL,
  payway TEXT NOT NULL,
  pricesyso TEXT NOT NULL,
  state TEXT NOT NULL,
  courier_tel TEXT,
  courier_name TEXT,
  courier_company TEXT,
  courier_distance REAL NOT NULL,
  first_of_customer INTEGER NOT NULL,
  waybill TEXT NOT NULL,
  uploaded INTEGER NOT NULL,
  paid INTEGER NOT NULL,
  rated INTEGER NOT NULL,
  time TEXT NOT NULL,
  gettime TEXT NOT NULL,
  finishtime TEXT NOT NULL
);
CREATE INDEX orders_by_customer ON orders (customer_tel, id);
CREATE INDEX orders_by_waybill ON orders (waybill, id) WHERE uploaded = 1;
CREATE TABLE pending_sends (
  key TEXT PRIMARY KEY,
  order_id INTEGER NOT NULL,
  polls INTEGER NOT NULL
) WITHOUT ROWID;
)";

// The file is made before SQLite opens it, so that it never exists readable by others.
void createPrivately(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    throw DataFileError("cannot create the back end's data " + path + ": " + std::strerror(errno));
  }
}

std::int64_t pragma(Database& database, const char* name) {
  auto statement = database.prepare(std::string("PRAGMA ") + name);
  return statement.step() ? statement.integer(0) : 0;
}

struct Found {
  std::int64_t applicationId;
  std::int64_t version;
  std::int64_t objects;
  std::string check;
};

Found inspect(Database& database) {
  Found found{pragma(database, "application_id"), pragma(database, "user_version"), 0, ""};
  auto count = database.prepare("SELECT count(*) FROM sqlite_schema");
  count.step();
  found.objects = count.integer(0);
  auto check = database.prepare("PRAGMA quick_check(1)");
  if (check.step()) found.check = check.text(0);
  return found;
}

std::string damaged(const std::string& path, const std::string& reason) {
  return "the back end's data " + path + " is damaged (" + reason +
         "); it is left as it is: move it away to start afresh";
}

// The journal, the pragmas of every start and, in a new file, the tables.
void makeReady(Database& database, bool fresh) {
  // Each commit reaches the file before its reply; a killed process loses nothing acknowledged.
  database.execute("PRAGMA journal_mode = WAL");
  database.execute("PRAGMA synchronous = NORMAL");
  // Room for tens of thousands of orders, so a customer's list is not read back from the file.
  database.execute("PRAGMA cache_size = -32768");
  if (fresh) {
    Transaction creating(database);
    // Another program starting on the same new file may have made them while we looked.
    if (pragma(database, "user_version") == 0) {
      database.execute(kSchema);
      database.execute("PRAGMA application_id = " + std::to_string(kApplicationId));
      database.execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    }
    creating.commit();
  }
}

// Why a file that SQLite opened read-only cannot be written.
std::string whyReadOnly(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "SQLite opens it for reading only";
}

}  // namespace

std::unique_ptr<Database> openDataFile(const std::string& path) {
  // A file that may not grow (a file-size limit) fails that write instead of ending the process.
  signal(SIGXFSZ, SIG_IGN);
  if (path != kInMemoryData) createPrivately(path);
  std::unique_ptr<Database> database;
  Found found;
  try {
    database = std::make_unique<Database>(path);
    database->waitWhenBusy(kBusyBound);
    found = inspect(*database);
  } catch (const DatabaseError& error) {
    if (error.code() == SQLITE_NOTADB || error.code() == SQLITE_CORRUPT) throw DataFileError(damaged(path, error.what()));
    throw DataFileError("cannot open the back end's data " + path + ": " + error.what());
  }
  const bool fresh = found.applicationId == 0 && found.version == 0 && found.objects == 0;
  if (!fresh && found.applicationId != kApplicationId) {
    throw DataFileError(path + " is not the back end's data of movira (another program's database); it is left as "
                               "it is: name another file");
  }
  if (found.version > kSchemaVersion) {
    throw DataFileError("the back end's data " + path + " comes from a newer movira (data version " +
                        std::to_string(found.version) + ", this one knows up to " + std::to_string(kSchemaVersion) +
                        "); it is left as it is: use the newer program, or name another file");
  }
  if (found.check != "ok") throw DataFileError(damaged(path, found.check));
  if (database->readOnly()) {
    throw DataFileError("cannot write the back end's data " + path + ": " + whyReadOnly(path) +
                        "; it is left as it is");
  }
  // Writing may still fail where the file lies: a full or read-only disk.
  try {
    makeReady(*database, fresh);
  } catch (const DatabaseError& error) {
    throw DataFileError("cannot write the back end's data " + path + ": " + error.what());
  }
  return database;
}

}  // namespace devserver
