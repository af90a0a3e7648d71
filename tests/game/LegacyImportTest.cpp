/*
 * Checks the import that reads the key and value rows of an older version's SQLite database into
 * the player record. The tests write a database where the import looks for it, run the import on
 * the record shared through GameDataMgr, and compare the record as JSON, the log, or what a fresh
 * load finds in the preferences. Because the record is shared, it has to be reset between cases.
 * The last test kills the import in child processes at successive log lines, to show that its one
 * closing save stores all of it or nothing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Data/RecordToJson.h"
#include "Scripts/Game/Legacy/DataService.h"
#include "Scripts/Game/Legacy/SQLiteDataFetcher.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

// One row to insert as it stands, which lets a test store NULL, a blob or broken text where the
// import expects JSON.
struct Row {
  std::string key;
  std::optional<std::string> value;  // nullopt: NULL
  bool blob = false;
};

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Wraps a value in the stored envelope: 5 becomes {"v":10010,"data":5}. The data goes in as raw
// JSON, so a string needs its own quotes. A row with another v is not applied, which is why v can
// be changed.
std::string Versioned(const std::string& data, int v = 10010) {
  return "{\"v\":" + std::to_string(v) + ",\"data\":" + data + "}";
}

// The primary key allows a key once per database, so a test that repeats keys brings its own
// schema without it.
constexpr const char* kSchema = "CREATE TABLE data(key TEXT PRIMARY KEY NOT NULL, value TEXT)";

// The older version's database where the import looks for it.
void MakeOldDatabase(const std::vector<Row>& rows, const std::string& schema = kSchema) {
  const std::string path = DataService::DatabasePath();
  fs::create_directories(fs::path(path).parent_path());
  // Deletes the file of an earlier case; CREATE TABLE would fail on a database that already has
  // the table.
  fs::remove(path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  // Without rows nothing is prepared, as a schema may have no table named data and the prepare
  // would fail. The statement then stays null, which sqlite3_finalize accepts.
  if (!rows.empty()) {
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO data(key, value) VALUES(?, ?)", -1, &insert, nullptr), SQLITE_OK);
  }
  for (const Row& row : rows) {
    sqlite3_bind_text(insert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_TRANSIENT);
    if (!row.value)
      sqlite3_bind_null(insert, 2);
    else if (row.blob)
      sqlite3_bind_blob(insert, 2, row.value->data(), static_cast<int>(row.value->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_text(insert, 2, row.value->data(), static_cast<int>(row.value->size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << row.key;
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

class LegacyImportTest : public EngineTest {
 protected:
  // The singleton keeps its record from test to test, so a fresh one is put in place first.
  LegacyImportTest() { GameDataMgr::Instance()->generalData = PlayerGeneralData(); }

  PlayerGeneralData& record() { return GameDataMgr::Instance()->generalData; }

  void Import() { SQLiteDataFetcher::Instance()->Init(); }

  int Count(const std::string& line) const {
    int count = 0;
    for (const std::string& each : log.lines()) count += each == line;
    return count;
  }
  bool LoggedErrorContaining(const std::string& text) const {
    for (const std::string& line : log.errors())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // The record as the next start of the app would load it.
  static PlayerGeneralData Stored() {
    Platform::PlayerPrefs::Close();
    PlayerGeneralData stored;
    stored.Load();
    return stored;
  }
};

TEST_F(LegacyImportTest, TheOldDatabaseIsLookedForInsideTheDataFolderOnTheDesktop) {
  EXPECT_EQ(DataService::DatabasePath(), dataFolder.path() + "/data/data/org.fruitstack.game/databases/jsb.sqlite");
  // The identifier is part of the path, so the path has to be built when it is asked for, not kept
  // from the first call.
  Platform::Application::SetIdentifier("org.example.other");
  EXPECT_EQ(DataService::DatabasePath(), dataFolder.path() + "/data/data/org.example.other/databases/jsb.sqlite");
}

TEST_F(LegacyImportTest, EachKnownKeyMapsIntoTheRecord) {
  struct Case {
    const char* key;
    std::string value;
    std::function<void(PlayerGeneralData&)> expect;  // turns a fresh record into the expected one
  };
  // Levels count from 1 and ids from 0, so UseBgLevel 11 becomes backgroundid 10, while 0 and 12
  // are out of range and change nothing. Locks open for numbers above 0: 2 does it, -1 does not.
  // Numbers may come as 12.0 or as text like "7", and negative counts become 0. Keys must match
  // exactly, so heightscore and SkinLock_03 are ignored, as are rows whose v is 1 or absent. An
  // empty function expects the record to stay at its defaults.
  const std::vector<Case> cases = {
      {"HasSaveData", Versioned("true"), [](PlayerGeneralData& r) { r.hassavedata = true; }},
      {"skill1_num", Versioned("0"), [](PlayerGeneralData& r) { r.shakepropnum = 0; }},
      {"skill1_num", Versioned("\"7\""), [](PlayerGeneralData& r) { r.shakepropnum = 7; }},
      {"skill1_num", Versioned("-5"), [](PlayerGeneralData& r) { r.shakepropnum = 0; }},
      {"MelonNum", Versioned("12.0"), [](PlayerGeneralData& r) { r.watermelonnum = 12; }},
      {"MelonNum", Versioned("\"-2147483648\""), [](PlayerGeneralData&) {}},
      {"MusicOpen", Versioned("false"), [](PlayerGeneralData& r) { r.isMusic = false; }},
      {"EffectOpen", Versioned("false"), [](PlayerGeneralData& r) { r.isSound = false; }},
      {"ShakeOpen", Versioned("false"), [](PlayerGeneralData& r) { r.isShake = false; }},
      {"UseBgLevel", Versioned("1"), [](PlayerGeneralData&) {}},
      {"UseBgLevel", Versioned("11"), [](PlayerGeneralData& r) { r.backgroundid = 10; }},
      {"UseBgLevel", Versioned("12"), [](PlayerGeneralData&) {}},
      {"UseBgLevel", Versioned("0"), [](PlayerGeneralData&) {}},
      {"UseSkinLevel", Versioned("10"), [](PlayerGeneralData& r) { r.themeid = 9; }},
      {"UseSkinLevel", Versioned("0"), [](PlayerGeneralData&) {}},
      {"UseSkinLevel", Versioned("11"), [](PlayerGeneralData&) {}},
      {"HeightScore", Versioned("1234"), [](PlayerGeneralData& r) { r.bestscore = 1234; }},
      {"HeightScore", Versioned("1234", 1), [](PlayerGeneralData&) {}},
      {"HeightScore", "{\"data\":1234}", [](PlayerGeneralData&) {}},
      {"heightscore", Versioned("1234"), [](PlayerGeneralData&) {}},
      {"SkinLock_3", Versioned("1"), [](PlayerGeneralData& r) { r.themeLockList[2] = false; }},
      {"SkinLock_3", Versioned("0"), [](PlayerGeneralData&) {}},
      {"SkinLock_10", Versioned("2"), [](PlayerGeneralData& r) { r.themeLockList[9] = false; }},
      {"SkinLock_11", Versioned("1"), [](PlayerGeneralData&) {}},
      {"SkinLock_03", Versioned("1"), [](PlayerGeneralData&) {}},
      {"BgLock_11", Versioned("1"), [](PlayerGeneralData& r) { r.bgLockList[10] = false; }},
      {"BgLock_5", Versioned("-1"), [](PlayerGeneralData&) {}},
      {"BgLock_12", Versioned("1"), [](PlayerGeneralData&) {}},
      {"SomethingElse", Versioned("1"), [](PlayerGeneralData&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    record() = PlayerGeneralData();
    MakeOldDatabase({{c.key, c.value}});
    Import();
    PlayerGeneralData expected;
    c.expect(expected);
    // Comparing the whole record also catches a key that changes a field it should not touch.
    EXPECT_EQ(RecordToJson(record()), RecordToJson(expected));
  }
  EXPECT_TRUE(log.Contains("皮肤解锁：SkinLock_3"));
  EXPECT_TRUE(log.Contains("背景解锁：BgLock_11"));
  EXPECT_EQ(Count("皮肤解锁：SkinLock_3"), 1) << "not for a value of 0";
  EXPECT_TRUE(LoggedErrorContaining("UseBgLevel 12"));
  EXPECT_TRUE(LoggedErrorContaining("skill1_num -5 is below 0; 0 is used"));
  EXPECT_TRUE(LoggedErrorContaining("MelonNum -2147483648 is below 0; 0 is used"));
}

TEST_F(LegacyImportTest, RowsAreLoggedAndAppliedAndOneSaveAtTheEndStoresThem) {
  MakeOldDatabase({{"HeightScore", Versioned("1234")}, {"MusicOpen", Versioned("false", 3)}});
  Import();
  const std::string path = DataService::DatabasePath();
  const std::vector<std::string> expected = {
      "Database path: " + path,
      "Key: HeightScore, Value (raw JSON): {\"v\":10010,\"data\":1234}",
      "DeserializeData Key: HeightScore Value: 1234",
      "Parsed Data for Key 'HeightScore' - v: 10010, data: 1234",
      "Key: MusicOpen, Value (raw JSON): {\"v\":3,\"data\":false}",
      "Parsed Data for Key 'MusicOpen' - v: 3, data: False",
      "Game data is saved.",
  };
  // The full log in its order. MusicOpen has v 3, so it is parsed and logged but gets no
  // DeserializeData line, and isMusic stays true; the save comes after the last row.
  EXPECT_EQ(log.lines(), expected);
  const PlayerGeneralData stored = Stored();
  EXPECT_EQ(stored.bestscore, 1234);
  EXPECT_TRUE(stored.isMusic);
}

TEST_F(LegacyImportTest, AnEmptyTableSavesTheRecordOnceAndChangesNothing) {
  record().isLoadOldData = true;  // as the lobby sets it before the import
  MakeOldDatabase({});
  Import();
  // The closing save runs even with no rows, and it is what stores isLoadOldData and keeps the
  // next start from importing again.
  EXPECT_EQ(Count("Game data is saved."), 1);
  EXPECT_TRUE(Stored().isLoadOldData);
  PlayerGeneralData expected;
  expected.isLoadOldData = true;
  EXPECT_EQ(RecordToJson(record()), RecordToJson(expected));
}

TEST_F(LegacyImportTest, WithoutAReadableDatabaseNothingIsImportedOrSaved) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> errors;
    bool fileAfter;
  };
  const std::string path = DataService::DatabasePath();
  const std::vector<Case> cases = {
      {"no folder", [] {}, {"Database path query failed: unable to open database file"}, false},
      // Opened to create, SQLite leaves an empty file where the folder was.
      {"a folder without the file",
       [&] { fs::create_directories(fs::path(path).parent_path()); },
       {"Database query failed: no such table: data"},
       true},
      {"not a database",
       [&] {
         fs::create_directories(fs::path(path).parent_path());
         std::ofstream(path) << "this is no database, just text that goes on for a while............";
       },
       {"Database query failed: file is not a database"},
       true},
      {"no table data",
       [&] { MakeOldDatabase({}, "CREATE TABLE other(key TEXT, value TEXT)"); },
       {"Database query failed: no such table: data"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dataFolder.path() + "/data");
    c.make();
    const size_t errorsBefore = log.errors().size();
    Import();
    const std::vector<std::string> errors = log.errors();
    EXPECT_EQ(std::vector<std::string>(errors.begin() + static_cast<std::ptrdiff_t>(errorsBefore), errors.end()),
              c.errors);
    EXPECT_EQ(fs::exists(path), c.fileAfter);
  }
  EXPECT_TRUE(log.Contains("Database connection not available. Skipping query."));
  EXPECT_EQ(Count("Game data is saved."), 0);
  // A saved record would have this key, so its absence shows from the store, and not just from the
  // log, that no save happened.
  EXPECT_FALSE(Platform::PlayerPrefs::HasKey("PlayerGeneralData_PlayerGeneralData_Int32_bestscore"));
}

// The older version killed in the middle of a write: its rollback journal is left beside the
// database, and the file already holds part of the unfinished transaction.
void LeaveUnfinishedWrite(const std::string& path) {
  // The write runs in a child process, so it can be killed with its transaction open while the
  // test lives on.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
    // A tiny cache spills the changed pages into the file before the commit.
    const char* write =
        "PRAGMA cache_size=1; BEGIN;"
        "UPDATE data SET value='{\"v\":10010,\"data\":0}';"
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 300)"
        " INSERT INTO data(key, value) SELECT 'filler' || x, hex(randomblob(1000)) FROM n;";
    // 300 rows of 1000 random bytes in hex are 2000 characters each, 600,000 in all, far more than
    // a one-page cache holds, so SQLite has to write to the file before any commit.
    if (sqlite3_exec(db, write, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
    // SIGKILL cannot be caught, so neither a commit nor a rollback runs and the journal stays
    // behind.
    kill(getpid(), SIGKILL);
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
}

TEST_F(LegacyImportTest, ADatabaseLeftMidWriteIsRolledBackAndImported) {
  MakeOldDatabase({{"HeightScore", Versioned("1234")}, {"MelonNum", Versioned("5")}});
  const std::string path = DataService::DatabasePath();
  const std::string committed = ReadBytes(path);
  LeaveUnfinishedWrite(path);
  ASSERT_TRUE(fs::exists(path + "-journal"));
  ASSERT_NE(ReadBytes(path), committed) << "the unfinished write reached the file";
  Import();
  EXPECT_EQ(log.errors(), std::vector<std::string>{});
  // 1234 is the committed value; the unfinished write had set it to 0, which must not be seen.
  EXPECT_EQ(Stored().bestscore, 1234);
  EXPECT_EQ(Stored().watermelonnum, 5);
  EXPECT_FALSE(fs::exists(path + "-journal"));
  EXPECT_TRUE(ReadBytes(path) == committed) << "SQLite rolled the file back to its last commit";
}

TEST_F(LegacyImportTest, BrokenRowsAreSkippedWithALogAndTheOtherRowsStillCount) {
  // The text may be no JSON object, v may be no whole number in range, or data may be absent or
  // wrong for its key: 5.5 and 1e20 fail for HeightScore, and a switch such as MusicOpen takes
  // neither 1 nor "false". The 100,000 nested brackets must not exhaust the parser's stack. The
  // blob is given its length of 13, which is 2 bytes plus the 11 of {"v":10010}.
  const std::vector<Row> broken = {
      {"HeightScore", "not json"},
      {"HeightScore", "{\"v\":10010,\"data\":"},
      {"HeightScore", "[10010, 5]"},
      {"HeightScore", "42"},
      {"HeightScore", "\"text\""},
      {"HeightScore", "{\"v\":\"10010\",\"data\":5}"},
      {"HeightScore", "{\"v\":10010.5,\"data\":5}"},
      {"HeightScore", "{\"v\":99999999999,\"data\":5}"},
      {"HeightScore", "{\"v\":null,\"data\":5}"},
      {"HeightScore", Versioned("\"abc\"")},
      {"HeightScore", Versioned("5.5")},
      {"HeightScore", Versioned("1e20")},
      {"HeightScore", Versioned("99999999999")},
      {"HeightScore", Versioned("true")},
      {"HeightScore", Versioned("[1]")},
      {"HeightScore", Versioned("{\"n\":1}")},
      {"HeightScore", "{\"v\":10010}"},
      {"MusicOpen", Versioned("1")},
      {"MusicOpen", Versioned("\"false\"")},
      {"SkinLock_4", Versioned("\"yes\"")},
      {"HeightScore", Versioned(std::string(100000, '[') + std::string(100000, ']'))},
      {"HeightScore", std::string(100000, '[')},
      {"HeightScore", std::nullopt},
      {"HeightScore", std::string("\xff\xfe{\"v\":10010}", 13), true},
      {"HeightScore", ""},
  };
  // Good rows stand before and after the broken ones, so stopping early would lose skill1_num 9
  // and undoing everything would lose MelonNum 3.
  std::vector<Row> rows = {{"MelonNum", Versioned("3")}};
  rows.insert(rows.end(), broken.begin(), broken.end());
  rows.push_back({"skill1_num", Versioned("9")});
  rows.push_back({"nothing", "null"});
  MakeOldDatabase(rows, "CREATE TABLE data(key TEXT, value TEXT)");  // the same key many times
  Import();
  EXPECT_EQ(record().watermelonnum, 3);
  EXPECT_EQ(record().shakepropnum, 9) << "rows after the broken ones apply";
  EXPECT_EQ(Count("Game data is saved."), 1) << "the closing save runs";
  EXPECT_EQ(Stored().shakepropnum, 9);
  size_t skipped = 0;
  for (const std::string& line : log.errors()) skipped += line.find("is skipped") != std::string::npos;
  EXPECT_EQ(skipped, broken.size()) << "one error line per broken row; a JSON null is no error";
  EXPECT_EQ(log.errors().size(), broken.size());
}

TEST_F(LegacyImportTest, BrokenDataOfKnownKeysIsSkippedWithALog) {
  struct Case {
    const char* key;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"HasSaveData", "1"},   {"MusicOpen", "\"true\""}, {"HeightScore", "\"12ab\""}, {"skill1_num", "2147483648"},
      {"UseBgLevel", "null"}, {"SkinLock_2", "1.5"},     {"BgLock_1", "true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    record() = PlayerGeneralData();
    // The MelonNum row comes along in every case to show that a bad row costs nothing but itself.
    // Among the bad values, 2147483648 is one above the largest 32-bit int.
    MakeOldDatabase({{c.key, Versioned(c.data)}, {"MelonNum", Versioned("4")}});
    const size_t errorsBefore = log.errors().size();
    Import();
    EXPECT_EQ(log.errors().size(), errorsBefore + 1);
    EXPECT_TRUE(LoggedErrorContaining(std::string("\"") + c.key + "\" is skipped"));
    PlayerGeneralData expected;
    expected.watermelonnum = 4;
    EXPECT_EQ(RecordToJson(record()), RecordToJson(expected));
  }
}

TEST_F(LegacyImportTest, TheOldDatabaseIsOnlyEverRead) {
  MakeOldDatabase({{"HeightScore", Versioned("77")}, {"SkinLock_5", Versioned("1")}});
  const fs::path folder = fs::path(DataService::DatabasePath()).parent_path();
  const std::string before = ReadBytes(DataService::DatabasePath());
  // Names everything beside the database, so a journal or another side file left by the import
  // would show up.
  const auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
  };
  const std::vector<std::string> filesBefore = listing();
  Import();
  EXPECT_EQ(record().bestscore, 77);
  EXPECT_TRUE(ReadBytes(DataService::DatabasePath()) == before);
  EXPECT_EQ(listing(), filesBefore);
}

TEST_F(LegacyImportTest, ColumnsAreFoundByNameWhateverTheirOrder) {
  // MakeOldDatabase names its columns when inserting, so extra stays NULL here; an import reading
  // by position would take the wrong column for the key.
  MakeOldDatabase({{"HeightScore", Versioned("5")}}, "CREATE TABLE data(extra INTEGER, value TEXT, key TEXT)");
  Import();
  EXPECT_EQ(record().bestscore, 5);
}

// A start of the app up to the end of the import, as the lobby runs it on the first start, in a
// child process killed at its log line number `killAt` (-1: never). Exits with the number of log
// lines when it runs to the end.
[[noreturn]] void StartAndImport(int killAt) {
  Platform::Engine engine;
  Platform::Log::SetConsole(false);
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.Load();
  int line = 0;
  // Set after Load, so counting begins with the import's own lines. Numbers start at 0, and -1
  // matches none of them.
  Platform::Log::SetListener([&](Platform::Log::Level, const std::string&) {
    if (line++ == killAt) kill(getpid(), SIGKILL);
  });
  if (!record.isLoadOldData) {
    // These changes stay in memory until the import's closing save. If the flag were stored
    // earlier, a kill would make the next start skip the import, and the old progress would be
    // lost.
    record.isLoadOldData = true;
    record.fruitForceStates.clear();
    record.fruitChallengeForceStates.clear();
    SQLiteDataFetcher::Instance()->Init();
  }
  Platform::Log::SetListener(nullptr);
  // The exit status carries 8 bits, so the count comes through whole as long as it is below 256.
  _exit(line);
}

// Runs StartAndImport in a child; its exit status.
int RunChild(int killAt) {
  Platform::PlayerPrefs::Close();  // no open connection crosses the fork
  const pid_t child = fork();
  if (child == 0) StartAndImport(killAt);
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

PlayerGeneralData StoredRecord() {
  Platform::PlayerPrefs::Close();
  PlayerGeneralData stored;
  stored.Load();
  return stored;
}

TEST(LegacyImportCrashSafety, AKilledImportLeavesAllOfItOrNoneAndTheNextStartImportsAgain) {
  TempDataFolder folder;
  folder.Use();
  MakeOldDatabase({{"HeightScore", Versioned("1234")},
                   {"MelonNum", Versioned("7")},
                   {"SkinLock_3", Versioned("1")},
                   {"MusicOpen", Versioned("1")},  // damaged: skipped with a log line
                   {"BgLock_6", Versioned("1")},
                   {"skill1_num", Versioned("9")}});
  // A player who has played this version before the old save is found.
  PlayerGeneralData before;
  before.bestscore = 50;
  before.isLoadGuide = true;
  before.fruitForceStates.resize(2);
  before.newFruitId = E_FruitId::Fruit_2;
  // The expected result starts from the earlier record: isLoadGuide and newFruitId are kept, the
  // board is cleared, and 1234 replaces the best score of 50.
  PlayerGeneralData imported = before;
  imported.isLoadOldData = true;
  imported.fruitForceStates.clear();
  imported.bestscore = 1234;
  imported.watermelonnum = 7;
  imported.themeLockList[2] = false;
  imported.bgLockList[5] = false;
  imported.shakepropnum = 9;
  const auto storeBefore = [&] {
    Platform::PlayerPrefs::DeleteAll();
    before.Save();
  };

  storeBefore();
  // An uninterrupted run gives the number of log lines, and with it the kill points tried below.
  const int whole = RunChild(-1);
  ASSERT_TRUE(WIFEXITED(whole));
  const int lines = WEXITSTATUS(whole);
  ASSERT_EQ(RecordToJson(StoredRecord()), RecordToJson(imported));
  ASSERT_GT(lines, 6) << "a log line or more for each row";

  // With n lines the kill points are 0 to n - 1. At all but the last the save has not happened, so
  // the store still holds the old record; at n - 1 it holds the whole import.
  for (int killAt = 0; killAt < lines; ++killAt) {
    SCOPED_TRACE("killed at log line " + std::to_string(killAt));
    storeBefore();
    const int status = RunChild(killAt);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // The last line comes after the one save that stores the import.
    const bool saved = killAt == lines - 1;
    EXPECT_EQ(RecordToJson(StoredRecord()), RecordToJson(saved ? imported : before));
    if (saved) continue;
    // After the kill the store still has isLoadOldData false, so this start imports from the
    // beginning and must arrive at the same record.
    ASSERT_TRUE(WIFEXITED(RunChild(-1)));
    EXPECT_EQ(RecordToJson(StoredRecord()), RecordToJson(imported)) << "the next start imports";
  }
}

}  // namespace
