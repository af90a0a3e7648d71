// The old database's rows: a database whose table "data" holds the input's rows is imported
// into a fresh record, which must come out within the ranges the game relies on.
// Input: one row a line, "KEY<TAB>VALUE"; a line without a tab is a key whose value is NULL.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "Platform/Core/Engine.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Legacy/DataService.h"
#include "Scripts/Game/Legacy/SQLiteDataFetcher.h"

namespace {

void WriteDatabase(const std::string& path, std::string_view input) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) abort();
  sqlite3_exec(db, "CREATE TABLE data(key TEXT, value TEXT); BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO data(key, value) VALUES(?, ?)", -1, &insert, nullptr);
  for (std::string_view line : fuzz::Lines(input)) {
    const size_t tab = line.find('\t');
    const std::string_view key = line.substr(0, tab);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (tab == std::string_view::npos) {
      sqlite3_bind_null(insert, 2);
    } else {
      const std::string_view value = line.substr(tab + 1);
      sqlite3_bind_text(insert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

bool InRange(int value, int last) { return value >= 0 && value <= last; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = fuzz::Setup();
  // The importer is a scene object.
  static Platform::Engine* const engine = new Platform::Engine;
  (void)engine;
  Platform::PlayerPrefs::Close();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  WriteDatabase(DataService::DatabasePath(), fuzz::Text(data, size));

  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record = PlayerGeneralData();
  SQLiteDataFetcher::Instance()->Init();
  const PlayerGeneralData defaults;
  if (record.themeLockList.size() != defaults.themeLockList.size() ||
      record.bgLockList.size() != defaults.bgLockList.size() ||
      !InRange(record.themeid, static_cast<int>(defaults.themeLockList.size()) - 1) ||
      !InRange(record.backgroundid, static_cast<int>(defaults.bgLockList.size()) - 1) || record.shakepropnum < 0 ||
      record.watermelonnum < 0)
    abort();
  return 0;
}
