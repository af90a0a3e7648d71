// The SQLite statement that the store, the bundles, the packer and the old save's import share:
// every row read or the failure said, and the statement always finalized.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/SqliteStatement.h"

namespace {

using Platform::SqliteStatement;

class SqliteStatementTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK); }
  void TearDown() override {
    // A statement left unfinalized would make this close fail with SQLITE_BUSY.
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "a statement outlived its SqliteStatement";
  }

  std::vector<int> Rows(const char* sql, int& code, std::string& error) {
    std::vector<int> rows;
    code = SqliteStatement::ForEachRow(
        db, sql, [&](sqlite3_stmt* s) { rows.push_back(sqlite3_column_int(s, 0)); }, error);
    return rows;
  }

  sqlite3* db = nullptr;
};

TEST_F(SqliteStatementTest, EachRowIsReadOrTheFailureIsSaidWithTheRowsBeforeIt) {
  const struct {
    const char* sql;
    std::vector<int> rows;
    int code;
    const char* error;
  } cases[] = {
      {"SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3", {1, 2, 3}, SQLITE_OK, ""},
      {"SELECT 1 WHERE 0", {}, SQLITE_OK, ""},
      {"SELEC 1", {}, SQLITE_ERROR, "near \"SELEC\": syntax error"},
      // The second row fails as it is stepped to.
      {"SELECT 1 UNION ALL SELECT abs(-9223372036854775807 - 1)", {1}, SQLITE_ERROR, "integer overflow"},
  };
  for (const auto& c : cases) {
    int code = -1;
    std::string error;
    EXPECT_EQ(Rows(c.sql, code, error), c.rows) << c.sql;
    EXPECT_EQ(code, c.code) << c.sql;
    EXPECT_EQ(error, c.error) << c.sql;
  }
}

TEST_F(SqliteStatementTest, AStatementIsFinalizedOnceWhereverItEnds) {
  {
    SqliteStatement unfinished(db, "SELECT 1 UNION ALL SELECT 2");
    ASSERT_TRUE(unfinished.prepared());
    EXPECT_EQ(unfinished.Step(), SQLITE_ROW);
  }
  SqliteStatement first(db, "SELECT 7");
  SqliteStatement moved(std::move(first));
  EXPECT_FALSE(first.prepared());
  ASSERT_EQ(moved.Step(), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(moved.get(), 0), 7);
  // Kept and run again, as the store's persistent statements are.
  moved.Reset();
  EXPECT_EQ(moved.Step(), SQLITE_ROW);
  SqliteStatement other(db, "SELECT 8");
  moved = std::move(other);
  EXPECT_EQ(moved.Step(), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(moved.get(), 0), 8);
  EXPECT_FALSE(SqliteStatement(db, "not sql").prepared());
  moved = SqliteStatement();
  EXPECT_FALSE(moved.prepared());
}

}  // namespace
