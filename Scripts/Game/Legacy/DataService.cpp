/*
 * Opens the older version's SQLite file in the constructor and turns the rows of its table into
 * key and value strings. _connection is set only after a successful open, so GetAllKeyValuePairs
 * takes null as the sign that the open failed. The rows are copied out as strings and so outlive
 * both the statement and the connection.
 */
#include "Scripts/Game/Legacy/DataService.h"

#include <sqlite3.h>
#include <strings.h>

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SqliteStatement.h"

std::string DataService::DatabasePath() {
  const std::string path = "data/data/" + Platform::Application::identifier() + "/databases/jsb.sqlite";
  if (Platform::Application::isMobilePlatform()) return path;
  return Platform::Application::persistentDataPath() + "/" + path;
}

DataService::DataService() {
  const std::string path = DatabasePath();
  Platform::Log::Info("Database path: " + path);
  sqlite3* connection = nullptr;
  // Read-write, so that SQLite can roll back a journal the older version left behind when it was
  // killed mid-write: read-only, such a database cannot be read at all. The import itself only
  // ever reads.
  if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Platform::Log::Error(std::string("Database path query failed: ") +
                         (connection ? sqlite3_errmsg(connection) : "out of memory"));
    // SQLite usually hands back a handle even when the open fails, and that handle must still be
    // closed, after sqlite3_errmsg has read the message from it. A null handle is ignored.
    sqlite3_close_v2(connection);
    return;
  }
  _connection = connection;
}

DataService::~DataService() { sqlite3_close_v2(_connection); }

namespace {

std::string ColumnText(sqlite3_stmt* statement, int column) {
  if (column < 0) return {};
  // Fetched before the byte count: this call may convert the value to UTF-8, and
  // sqlite3_column_bytes then counts the converted form. The explicit length keeps zero bytes
  // inside the text.
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

std::optional<std::vector<DataService::DatabaseEntry>> DataService::GetAllKeyValuePairs() {
  if (!_connection) {
    Platform::Log::Info("Database connection not available. Skipping query.");
    return std::nullopt;
  }
  Platform::SqliteStatement statement(_connection, "SELECT * FROM data");
  if (!statement.prepared()) {
    Platform::Log::Error(std::string("Database query failed: ") + sqlite3_errmsg(_connection));
    return std::nullopt;
  }
  // Columns are matched by name, as SQLite compares names: without regard to case.
  int keyColumn = -1;
  int valueColumn = -1;
  for (int column = 0; column < sqlite3_column_count(statement.get()); ++column) {
    const char* name = sqlite3_column_name(statement.get(), column);
    if (!name) continue;
    // The first match wins. A column that is not found stays -1, for which ColumnText gives an
    // empty string.
    if (keyColumn < 0 && strcasecmp(name, "key") == 0) keyColumn = column;
    if (valueColumn < 0 && strcasecmp(name, "value") == 0) valueColumn = column;
  }
  std::vector<DatabaseEntry> rows;
  const int code = statement.EachRow([&](sqlite3_stmt* row) {
    rows.push_back({ColumnText(row, keyColumn), ColumnText(row, valueColumn)});
  });
  // A run that stops early discards the rows already read, so the caller never imports part of a
  // table.
  if (code != SQLITE_DONE) {
    Platform::Log::Error(std::string("Database query failed: ") + sqlite3_errmsg(_connection));
    return std::nullopt;
  }
  return rows;
}
