#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Prefs/PlayerPrefs.h"
#include "TempDataFolder.h"
#include "TestSupport.h"

namespace {

using Platform::PlayerPrefs;
namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs SQL on a database file outside the store.
void RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Every row of the store's table as "key|kind|type of value|value".
std::vector<std::string> Rows(const std::string& path) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1, &statement, nullptr);
  while (statement && sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < 4; ++column) {
      const unsigned char* text = sqlite3_column_text(statement, column);
      row += (column ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  PlayerPrefsTest() { folder.Use(); }
  // As a restart of the app: unsaved changes are gone, the file is read again.
  void Restart() { PlayerPrefs::Close(); }
  std::string StorePath() const { return folder.File("prefs.sqlite"); }
  bool LoggedErrorContaining(const std::string& text) const {
    for (const std::string& line : log.errors())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempDataFolder folder;
  LogRecorder log;
};

TEST_F(PlayerPrefsTest, WhatWasSavedSurvivesARestartAndWhatWasNotIsGone) {
  PlayerPrefs::SetInt("score", 42);
  PlayerPrefs::SetFloat("angle", 1.5f);
  PlayerPrefs::SetString("name", "melon");
  PlayerPrefs::Save();
  PlayerPrefs::SetInt("score", 43);
  PlayerPrefs::SetInt("unsaved", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 43) << "reads see the writes before any save";
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 42);
  EXPECT_EQ(PlayerPrefs::GetFloat("angle"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "melon");
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsTest, AbsentKeysGiveTheCallersDefault) {
  EXPECT_EQ(PlayerPrefs::GetInt("none", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("none", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("none", "dflt"), "dflt");
  EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("none"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("none"));
  EXPECT_TRUE(log.errors().empty()) << "an absent key is no error";
}

TEST_F(PlayerPrefsTest, DeletionsAreDurableOnlyAfterSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Save();
  PlayerPrefs::DeleteKey("a");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("a")) << "the deletion was not saved";
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("after", 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 9) << "a write after DeleteAll is kept";
}

TEST_F(PlayerPrefsTest, ReadingAnotherKindGivesTheDefaultAndLogsAnError) {
  PlayerPrefs::SetInt("int", 5);
  PlayerPrefs::SetFloat("float", 5.5f);
  PlayerPrefs::SetString("string", "5");
  struct Case {
    const char* key;
    std::function<bool()> readsDefault;
  };
  const std::vector<Case> cases = {
      {"int", [] { return PlayerPrefs::GetFloat("int", -1.0f) == -1.0f; }},
      {"int", [] { return PlayerPrefs::GetString("int", "d") == "d"; }},
      {"float", [] { return PlayerPrefs::GetInt("float", -1) == -1; }},
      {"float", [] { return PlayerPrefs::GetString("float", "d") == "d"; }},
      {"string", [] { return PlayerPrefs::GetInt("string", -1) == -1; }},
      {"string", [] { return PlayerPrefs::GetFloat("string", -1.0f) == -1.0f; }},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_TRUE(cases[i].readsDefault()) << "case " << i;
    ASSERT_EQ(log.errors().size(), i + 1) << "case " << i;
    EXPECT_NE(log.errors().back().find(std::string("\"") + cases[i].key + "\""), std::string::npos);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("int"), 5) << "the stored value is untouched";
}

TEST_F(PlayerPrefsTest, ValuesRoundTripExactlyThroughTheFile) {
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     1.0f / 3.0f,
                                     1e-45f,
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
  const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX};
  const std::vector<std::string> strings = {
      "", "Fruit_3", "西瓜 🍉", std::string("nul\0inside", 10), "'); DROP TABLE prefs; --", std::string(100000, 'x')};
  for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
  PlayerPrefs::SetInt(strings[3], 77);  // keys are as free as values
  PlayerPrefs::Save();
  Restart();
  for (size_t i = 0; i < floats.size(); ++i) {
    const float loaded = PlayerPrefs::GetFloat("f" + std::to_string(i), 123.0f);
    if (std::isnan(floats[i]))
      EXPECT_TRUE(std::isnan(loaded));
    else
      EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
  }
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i)), ints[i]);
  for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i)), strings[i]);
  EXPECT_EQ(PlayerPrefs::GetInt(strings[3]), 77);
  EXPECT_EQ(Rows(StorePath()).size(), floats.size() + ints.size() + strings.size() + 1);
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsTest, TheFileHasTheDocumentedSchema) {
  PlayerPrefs::SetInt("i", 15);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::SetString("s", "Fruit_7");
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::FilePath(), StorePath());
  EXPECT_EQ(Rows(StorePath()),
            (std::vector<std::string>{"f|float|real|0.5", "i|int|integer|15", "s|string|text|Fruit_7"}));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(StorePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'prefs'", -1, &statement, nullptr);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolder) {
  PlayerPrefs::SetInt("where", 1);
  PlayerPrefs::Save();
  TempDataFolder other;
  other.Use();
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  PlayerPrefs::SetInt("where", 2);
  PlayerPrefs::Save();
  folder.Use();
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
  other.Use();
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 2);
  folder.Use();
}

TEST_F(PlayerPrefsTest, AMissingDataFolderIsMade) {
  const std::string nested = folder.File("a/b/c");
  Platform::Application::SetPersistentDataPath(nested);
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Save();
  EXPECT_TRUE(fs::exists(nested + "/prefs.sqlite"));
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(PlayerPrefsTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  WriteBytes(StorePath(), "");
  EXPECT_EQ(PlayerPrefs::GetInt("x", 3), 3);
  PlayerPrefs::SetInt("x", 4);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
  EXPECT_TRUE(log.errors().empty());
  EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1"));
}

// A store file as a later or foreign program may have left it.
struct DamagedFile {
  const char* what;
  std::function<void(const std::string& path)> make;
};

std::string SavedStoreBytes(const TempDataFolder& folder) {
  PlayerPrefs::Close();
  for (int i = 0; i < 300; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(50, 'v'));
  PlayerPrefs::Save();
  PlayerPrefs::Close();  // checkpoints the log into the file
  std::string bytes = ReadBytes(folder.File("prefs.sqlite"));
  fs::remove(folder.File("prefs.sqlite"));
  return bytes;
}

TEST_F(PlayerPrefsTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
  const std::string good = SavedStoreBytes(folder);
  ASSERT_GT(good.size(), 8192u);
  std::string garbage(5000, '\0');
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
  std::string flipped = good;
  for (size_t i = 4096; i < flipped.size(); i += 97) flipped[i] = static_cast<char>(~flipped[i]);

  const std::vector<DamagedFile> cases = {
      {"garbage", [&](const std::string& p) { WriteBytes(p, garbage); }},
      {"text", [&](const std::string& p) { WriteBytes(p, "not a database at all\n"); }},
      {"cut inside the header", [&](const std::string& p) { WriteBytes(p, good.substr(0, 60)); }},
      {"cut after the first page", [&](const std::string& p) { WriteBytes(p, good.substr(0, 4096)); }},
      {"cut in the middle", [&](const std::string& p) { WriteBytes(p, good.substr(0, good.size() / 2 + 100)); }},
      {"pages overwritten", [&](const std::string& p) { WriteBytes(p, flipped); }},
      {"other columns", [&](const std::string& p) { RunSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"); }},
      {"another program's table", [&](const std::string& p) { RunSql(p, "CREATE TABLE data(key TEXT, value TEXT)"); }},
      {"a second table",
       [&](const std::string& p) {
         RunSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); CREATE TABLE t(x)");
       }},
  };
  for (const DamagedFile& damaged : cases) {
    SCOPED_TRACE(damaged.what);
    PlayerPrefs::Close();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    damaged.make(StorePath());
    const std::string before = ReadBytes(StorePath());
    const size_t errorsBefore = log.errors().size();

    EXPECT_EQ(PlayerPrefs::GetInt("key0", -1), -1);
    EXPECT_GT(log.errors().size(), errorsBefore) << "the damage is logged";
    EXPECT_TRUE(LoggedErrorContaining(StorePath() + ".damaged-1"));
    EXPECT_TRUE(ReadBytes(StorePath() + ".damaged-1") == before) << "kept as it was";

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1) << "the new store works";
  }
}

TEST_F(PlayerPrefsTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
  WriteBytes(StorePath(), "first damaged file");
  PlayerPrefs::HasKey("x");
  Restart();
  WriteBytes(StorePath(), "second damaged file");
  PlayerPrefs::HasKey("x");
  EXPECT_EQ(ReadBytes(StorePath() + ".damaged-1"), "first damaged file");
  EXPECT_EQ(ReadBytes(StorePath() + ".damaged-2"), "second damaged file");
}

TEST_F(PlayerPrefsTest, AStaleWriteAheadLogMovesAsideWithItsFile) {
  WriteBytes(StorePath(), "damaged");
  WriteBytes(StorePath() + "-wal", "its log");
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Save();
  EXPECT_EQ(ReadBytes(StorePath() + ".damaged-1-wal"), "its log");
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, RowsThatHoldNoValueOfTheirKindReadAsAbsent) {
  RunSql(StorePath(),
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES ('good', 'int', 7), ('text as int', 'int', 'seven'), "
         "('too big', 'int', 1099511627776), ('blob as string', 'string', x'00ff'), "
         "('number as string', 'string', 5), ('text as float', 'float', 'x'), ('unknown kind', 'double', 1.5), "
         "(NULL, 'int', 1), ('whole float', 'float', 3)");
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("whole float"), 3.0f);
  for (const char* key :
       {"text as int", "too big", "blob as string", "number as string", "text as float", "unknown kind"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(LoggedErrorContaining(std::string("\"") + key + "\"")) << key;
  }
  EXPECT_FALSE(fs::exists(StorePath() + ".damaged-1")) << "bad rows do not make the file damaged";
  PlayerPrefs::SetInt("too big", 8);
  PlayerPrefs::Save();
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("too big"), 8) << "a write replaces the bad row";
}

TEST_F(PlayerPrefsTest, WithoutAWritableFolderValuesLiveInMemoryOnly) {
  WriteBytes(folder.File("plain-file"), "x");
  Platform::Application::SetPersistentDataPath(folder.File("plain-file") + "/sub");
  PlayerPrefs::SetInt("x", 5);
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
  PlayerPrefs::Save();
  EXPECT_FALSE(log.errors().empty());
  EXPECT_TRUE(LoggedErrorContaining("memory only"));
}

}  // namespace
