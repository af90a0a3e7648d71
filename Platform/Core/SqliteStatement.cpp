/*
 * Ties one prepared statement to one owner: a move takes the pointer and leaves null behind, and
 * finalizing null does nothing in SQLite.
 */
#include "Platform/Core/SqliteStatement.h"

#include <utility>

namespace Platform {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql, unsigned int flags) {
  // On failure SQLite leaves the statement null.
  sqlite3_prepare_v3(db, sql, -1, flags, &statement_, nullptr);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(statement_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

// sqlite3_reset() keeps the bound values, so they are cleared separately; otherwise a parameter
// left unbound in the next run would reuse its old value.
void SqliteStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::Failure(sqlite3* db, std::string& error) {
  error = sqlite3_errmsg(db);
  return sqlite3_extended_errcode(db);
}

}  // namespace Platform
