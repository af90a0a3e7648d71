#pragma once
// One prepared SQLite statement, finalized when it goes. The store, the bundles, the bundler's
// packer and the old save's import prepare, step and finalize through it: no early return can
// leak a statement, and the row loop with its error check is written once.
#include <sqlite3.h>

#include <string>

namespace Platform {

class SqliteStatement {
 public:
  // Prepares `sql` on `db`; `flags` are sqlite3_prepare_v3's (SQLITE_PREPARE_PERSISTENT for a
  // statement kept and run many times). When SQLite refuses it, prepared() is false and the
  // database's error message says why.
  SqliteStatement(sqlite3* db, const char* sql, unsigned int flags = 0);
  // No statement: prepared() is false.
  SqliteStatement() = default;
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool prepared() const { return statement_ != nullptr; }
  // For binding values and reading columns.
  sqlite3_stmt* get() const { return statement_; }

  // One step: SQLITE_ROW, SQLITE_DONE or the failure's code.
  int Step() { return sqlite3_step(statement_); }
  // Steps to the end, handing the statement to `row` at each row; SQLITE_DONE when every row
  // was read, else the code of the step that failed.
  template <class Row>
  int EachRow(Row&& row) {
    int code;
    while ((code = sqlite3_step(statement_)) == SQLITE_ROW) row(statement_);
    return code;
  }
  // Ready to run again, with no values bound.
  void Reset();

  // Prepares `sql` on `db`, hands each of its rows to `row` and finalizes it. SQLITE_OK when
  // every row was read; else the database's extended error code, with `error` set to its
  // message (read before anything else can change it).
  template <class Row>
  static int ForEachRow(sqlite3* db, const char* sql, Row&& row, std::string& error) {
    SqliteStatement statement(db, sql);
    if (!statement.prepared() || statement.EachRow(row) != SQLITE_DONE) return Failure(db, error);
    return SQLITE_OK;
  }

 private:
  static int Failure(sqlite3* db, std::string& error);

  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace Platform
