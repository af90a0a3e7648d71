// Saving and loading the player's record with a 60-fruit board, against the floor: the same
// keys and values written (or read) by hand in one SQLite transaction with the same settings.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Game/Data/PlayerGeneralData.h"

namespace {

namespace fs = std::filesystem;

// A record with a full board; `variant` changes every stored value.
PlayerGeneralData Record(int variant) {
  PlayerGeneralData r;
  r.isLoadOldData = variant == 1;
  r.backgroundid = 3 + variant;
  r.themeid = 2 + variant;
  r.bestscore = 12345 + variant;
  r.watermelonnum = 7 + variant;
  r.curGameScore = 800 + variant;
  r.normalGameScore = 900 + variant;
  r.challengeGameScore = 1000 + variant;
  r.shakepropnum = 5 + variant;
  // Variant 0 sets the even entries and variant 1 the odd ones; the background list below does the
  // opposite.
  for (size_t i = 0; i < r.themeLockList.size(); ++i) r.themeLockList[i] = (i + static_cast<size_t>(variant)) % 2 == 0;
  for (size_t i = 0; i < r.bgLockList.size(); ++i) r.bgLockList[i] = (i + static_cast<size_t>(variant)) % 2 == 1;
  for (int i = 0; i < 60; ++i) {
    FruitForceState f;
    // Cycles through ids 1 to 11: in variant 0 fruit 0 gets 1, fruit 10 gets 11 and fruit 11 gets
    // 1 again. Variant 1 is one step ahead.
    f.fruitId = static_cast<E_FruitId>((i + variant) % 11 + 1);
    // Even in variant 0 and odd in variant 1: fruit 5 has order 10 or 11.
    f.order = i * 2 + variant;
    f.fruitPositionX = static_cast<float>(i) * 0.1f + static_cast<float>(variant);
    f.fruitPositionY = -static_cast<float>(i) * 0.2f - static_cast<float>(variant);
    f.fruitRotarion = static_cast<float>(i * 7 + variant);
    f.velocityX = 0.5f + static_cast<float>(variant);
    f.velocityY = -1.5f - static_cast<float>(variant);
    f.angularVelocity = 30.0f + static_cast<float>(variant);
    r.fruitForceStates.push_back(f);
  }
  r.newFruitId = static_cast<E_FruitId>(3 + variant);
  r.newFruitChallengeId = static_cast<E_FruitId>(4 + variant);
  r.isLoadGuide = variant == 0;
  r.isMusic = variant == 0;
  r.isSound = variant == 1;
  r.isShake = variant == 0;
  r.seeswaAngle = 1.5f + static_cast<float>(variant);
  r.seeswaAngularVelocity = -2.5f - static_cast<float>(variant);
  r.hassavedata = variant == 1;
  return r;
}

// One row of the prefs table, copied out so that it outlives the statement. `type` is SQLite's
// storage class and tells which of `i`, `f` and `s` holds the real value.
struct StoredRow {
  std::string key;
  std::string kind;
  int type;
  sqlite3_int64 i;
  double f;
  std::string s;
};

// Opens the raw benchmark's own database; the caller closes it. With WAL and FULL each commit
// syncs the log to disk. The value column has no declared type, so numbers and text keep the class
// they were bound with. IF NOT EXISTS lets the benchmark function run again on the same file.
sqlite3* OpenLikeTheStore(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)",
               nullptr, nullptr, nullptr);
  return db;
}

std::vector<StoredRow> ReadRows(sqlite3* db) {
  std::vector<StoredRow> rows;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    StoredRow row;
    row.key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    row.kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    // Read before the numeric getters below, because SQLite leaves the type undefined once a value
    // has been converted.
    row.type = sqlite3_column_type(statement, 2);
    row.i = sqlite3_column_int64(statement, 2);
    row.f = sqlite3_column_double(statement, 2);
    // Only text is fetched as text; for numbers `s` stays empty. The string copies the characters,
    // as SQLite's pointer is good only until the next step or finalize.
    if (row.type == SQLITE_TEXT) row.s = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
    rows.push_back(std::move(row));
  }
  sqlite3_finalize(statement);
  return rows;
}

// A data folder of its own for the run, with the store holding record 0.
struct Fixture {
  Fixture() {
    // mkdtemp replaces the six X's in place, so it needs a writable string rather than a literal.
    std::string pattern = (fs::temp_directory_path() / "fruitstack-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    Platform::Log::SetConsole(false);
    // Set before the first Save, so that the store is opened inside the temporary folder.
    Platform::Application::SetPersistentDataPath(folder + "/store");
    // The keys and values of each variant, as the store writes them.
    for (int variant = 0; variant < 2; ++variant) {
      Record(variant).Save();
      // The store is closed before the file is read through a separate connection, so the rows are
      // those it left on disk.
      Platform::PlayerPrefs::Close();
      sqlite3* db = nullptr;
      sqlite3_open((folder + "/store/prefs.sqlite").c_str(), &db);
      rows[variant] = ReadRows(db);
      sqlite3_close(db);
    }
    // The loop ends with record 1 in the store, so record 0 is put back as the starting state.
    Record(0).Save();
  }
  // Closes the store before its files are deleted. The error_code overload keeps a failed removal
  // from throwing out of a destructor.
  ~Fixture() {
    Platform::PlayerPrefs::Close();
    std::error_code error;
    fs::remove_all(folder, error);
  }
  std::string folder;
  std::vector<StoredRow> rows[2];
};

// Built on the first call and shared by the benchmarks until the process exits. They call it ahead
// of their timing loops, so the setup is not measured.
Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// Times a save in which the values change. Both records are built beforehand, so the loop holds
// only the switch and the save.
void BM_SaveRecord60(benchmark::State& state) {
  TheFixture();
  const PlayerGeneralData records[2] = {Record(0), Record(1)};
  int variant = 0;
  for (auto _ : state) {
    // Flipped before use: the saves go 1, 0, 1, and each differs from the one before it in the
    // loop.
    variant ^= 1;
    records[variant].Save();
  }
  state.counters["keys"] = static_cast<double>(TheFixture().rows[0].size());
}
BENCHMARK(BM_SaveRecord60)->Unit(benchmark::kMicrosecond);

// Times a save that has nothing new to write: the same record is stored once before the loop.
void BM_SaveUnchangedRecord60(benchmark::State& state) {
  TheFixture();
  const PlayerGeneralData record = Record(0);
  record.Save();
  for (auto _ : state) record.Save();
}
BENCHMARK(BM_SaveUnchangedRecord60)->Unit(benchmark::kMicrosecond);

// The floor for BM_SaveRecord60: the same alternating rows, written through one prepared upsert in
// a single transaction per iteration.
void BM_RawTransaction60(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  sqlite3* db = OpenLikeTheStore(fixture.folder + "/raw.sqlite");
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  int variant = 0;
  for (auto _ : state) {
    variant ^= 1;
    // Takes the write lock at once and groups the rows, so an iteration pays for one commit rather
    // than one per key.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const StoredRow& row : fixture.rows[variant]) {
      // SQLITE_STATIC makes SQLite use the strings without copying them; the fixture's rows stay
      // alive and unchanged through the step.
      sqlite3_bind_text(upsert, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
      sqlite3_bind_text(upsert, 2, row.kind.data(), static_cast<int>(row.kind.size()), SQLITE_STATIC);
      // Binds each value in the class it was read with, so the raw table stores what the store
      // wrote.
      if (row.type == SQLITE_INTEGER)
        sqlite3_bind_int64(upsert, 3, row.i);
      else if (row.type == SQLITE_FLOAT)
        sqlite3_bind_double(upsert, 3, row.f);
      else
        sqlite3_bind_text(upsert, 3, row.s.data(), static_cast<int>(row.s.size()), SQLITE_STATIC);
      sqlite3_step(upsert);
      // A stepped statement must be reset before it can be bound again. Old bindings survive a
      // reset, but all three are replaced for the next row.
      sqlite3_reset(upsert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
  // Finalized first, since sqlite3_close refuses to close a connection with live statements.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.counters["keys"] = static_cast<double>(fixture.rows[0].size());
}
BENCHMARK(BM_RawTransaction60)->Unit(benchmark::kMicrosecond);

// Loading in a running app: the store's keys are in memory.
void BM_LoadRecord60(benchmark::State& state) {
  TheFixture();
  PlayerGeneralData record;
  // This untimed load opens the store if an earlier benchmark left it closed.
  record.Load();
  for (auto _ : state) {
    record.Load();
    benchmark::DoNotOptimize(record.fruitForceStates.data());
  }
}
BENCHMARK(BM_LoadRecord60)->Unit(benchmark::kMicrosecond);

// Loading at start-up: open and check the file, read every key, fill the record.
void BM_OpenAndLoadRecord60(benchmark::State& state) {
  TheFixture();
  PlayerGeneralData record;
  for (auto _ : state) {
    // Makes the following Load open the file again; the close itself is part of the measured time.
    Platform::PlayerPrefs::Close();
    record.Load();
    benchmark::DoNotOptimize(record.fruitForceStates.data());
  }
}
BENCHMARK(BM_OpenAndLoadRecord60)->Unit(benchmark::kMicrosecond);

// The floor of a start-up load: open the file and read every row in one transaction.
void BM_RawOpenAndRead60(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  // Lets go of the store's own connection, so the loop reads a file that the game code does not
  // hold open.
  Platform::PlayerPrefs::Close();
  const std::string path = fixture.folder + "/store/prefs.sqlite";
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The single SELECT is one read transaction. The time includes copying each row into strings,
    // and the close below.
    const std::vector<StoredRow> rows = ReadRows(db);
    benchmark::DoNotOptimize(rows.data());
    sqlite3_close(db);
  }
}
BENCHMARK(BM_RawOpenAndRead60)->Unit(benchmark::kMicrosecond);

}  // namespace
