// The preference store's values: a store file whose rows come from the input is loaded into the
// player's record as a start of the game loads it, and the record is saved and loaded again.
// Input: one row a line, "KEY KIND VALUE". KIND goes into the kind column as written; VALUE is
// stored as NULL for "null", as an INTEGER or a REAL when it reads as one, else as TEXT.
#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "Platform/Prefs/PlayerPrefs.h"
#include "Scripts/Game/Data/PlayerGeneralData.h"
#include "Scripts/Game/Data/RecordToJson.h"

namespace {

// The whole text as a number of type T.
template <class T>
bool Parses(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

void Bind(sqlite3_stmt* insert, int column, std::string_view value) {
  long long integer = 0;
  double real = 0;
  if (value == "null")
    sqlite3_bind_null(insert, column);
  else if (Parses(value, integer))
    sqlite3_bind_int64(insert, column, integer);
  else if (Parses(value, real))
    sqlite3_bind_double(insert, column, real);
  else
    sqlite3_bind_text(insert, column, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
}

void WriteStore(const std::string& path, std::string_view input) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) abort();
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); BEGIN", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?, ?, ?)", -1, &insert, nullptr);
  for (std::string_view line : fuzz::Lines(input)) {
    const size_t keyEnd = line.find(' ');
    if (keyEnd == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, keyEnd);
    std::string_view rest = line.substr(keyEnd + 1);
    const size_t kindEnd = rest.find(' ');
    const std::string_view kind = rest.substr(0, kindEnd);
    const std::string_view value =
        kindEnd == std::string_view::npos ? std::string_view("null") : rest.substr(kindEnd + 1);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
    Bind(insert, 3, value);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = fuzz::Setup();
  Platform::PlayerPrefs::Close();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  WriteStore(Platform::PlayerPrefs::FilePath(), fuzz::Text(data, size));

  PlayerGeneralData loaded;
  loaded.Load();
  const std::string first = RecordToJson(loaded).dump();
  // What was read is written back and reads the same.
  loaded.Save();
  Platform::PlayerPrefs::Close();
  PlayerGeneralData again;
  again.Load();
  if (RecordToJson(again).dump() != first) abort();
  return 0;
}
