#pragma once
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// Read access to the older version's database: the rows of its table "data".
class DataService {
 public:
  // One row of the table, from its columns "key" and "value" (empty when NULL or missing).
  struct DatabaseEntry {
    std::string key;
    std::string value;
  };

  // Opens the database read-write, so that SQLite recovers an unfinished rollback journal; the
  // import writes nothing. No database there (a player who never had the older version) is
  // logged as such, a failure to open one as an error; either leaves the connection absent.
  DataService();
  ~DataService();
  DataService(const DataService&) = delete;
  DataService& operator=(const DataService&) = delete;

  // Every row in the order the database gives them, or nothing when there is no connection or
  // the query fails (logged).
  std::optional<std::vector<DatabaseEntry>> GetAllKeyValuePairs();

  // "data/data/<app identifier>/databases/jsb.sqlite": from the root on a phone, inside the
  // data folder on the desktop.
  static std::string DatabasePath();

 private:
  sqlite3* _connection = nullptr;
};
