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

  // Opens the database read-write (and creates it when its folder exists but the file does
  // not), so that SQLite recovers an unfinished rollback journal; the import writes nothing. A
  // failure is logged and leaves the connection absent.
  DataService();
  ~DataService();
  DataService(const DataService&) = delete;
  DataService& operator=(const DataService&) = delete;

  // Every row in the order the database gives them, or nothing (logged) when there is no
  // connection or the query fails.
  std::optional<std::vector<DatabaseEntry>> GetAllKeyValuePairs();

  // "data/data/<app identifier>/databases/jsb.sqlite": from the root on a phone, inside the
  // data folder on the desktop.
  static std::string DatabasePath();

 private:
  sqlite3* _connection = nullptr;
};
