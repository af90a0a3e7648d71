/*
 * Moves the older version's key and value rows into the player's record. Init fetches all rows,
 * has ValueData unpack the JSON of each, and hands those of the known version to DeserializeData,
 * which picks the record's field by key. The changes stay in memory until the single save that
 * ends Init. A bad row costs only itself, while a database that cannot be read ends the import
 * before the save.
 */
#include "Scripts/Game/Legacy/SQLiteDataFetcher.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "Platform/Core/Log.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Legacy/DataService.h"
#include "Scripts/Game/Legacy/ValueData.h"

namespace {

// The rows the older version wrote in the format this import knows.
constexpr int kImportedVersion = 10010;

// A decimal 32-bit integer, with an optional sign and surrounding blanks.
std::optional<int> ParseInt32(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12a" and "5.5" stop early and are refused, and 2147483648
  // comes back with a range error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void LogBadRow(const std::string& key, const std::string& why) {
  Platform::Log::Error("Legacy data: the row \"" + key + "\" is skipped: " + why + ".");
}

// A count the older version stored below 0 (damaged data) is taken as 0.
int CountOf(const std::string& key, int number) {
  if (number >= 0) return number;
  Platform::Log::Error("Legacy data: " + key + " " + std::to_string(number) + " is below 0; 0 is used.");
  return 0;
}

}  // namespace

void SQLiteDataFetcher::Init() {
  std::optional<std::vector<DataService::DatabaseEntry>> rows;
  {
    // The inner block closes the database before the record is touched; the rows are copies and
    // stay valid.
    DataService service;
    rows = service.GetAllKeyValuePairs();
  }
  if (!rows) return;
  // Every row goes into the record in memory, and one save at the end stores them together with
  // isLoadOldData: a kill before it leaves nothing imported, and the next start imports again.
  for (const DataService::DatabaseEntry& row : *rows) {
    Platform::Log::Info("Key: " + row.key + ", Value (raw JSON): " + row.value);
    std::string error;
    const std::optional<ValueData> value = ValueData::Read(row.value, error);
    if (!error.empty()) {
      LogBadRow(row.key, error);
      continue;
    }
    // A row holding JSON null gives neither a value nor an error and is passed over without a
    // further log line.
    if (!value) continue;
    // Rows with another version number are not applied but still reach the log line below. When
    // DeserializeData returns false it has already logged the reason.
    if (value->v == kImportedVersion && !DeserializeData(row.key, value->data)) continue;
    Platform::Log::Info("Parsed Data for Key '" + row.key + "' - v: " + std::to_string(value->v) +
                        ", data: " + ValueData::StringForm(value->data));
  }
  GameDataMgr::Instance()->SaveAllData();
}

bool SQLiteDataFetcher::DeserializeData(const std::string& key, const nlohmann::json& value) {
  // Integers are parsed from this text form, so 5, 5.0 and "5" in the JSON all give 5. Booleans
  // are read from the JSON value itself, so the string "true" is refused.
  const std::string text = ValueData::StringForm(value);
  Platform::Log::Info("DeserializeData Key: " + key + " Value: " + text);
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;

  const auto asBool = [&](bool& field) {
    if (!value.is_boolean()) {
      LogBadRow(key, "its data is not a boolean");
      return false;
    }
    field = value.get<bool>();
    return true;
  };
  std::optional<int> number;
  // Leaves the result in number for the calling branch, which may dereference it only after this
  // returned true.
  const auto asInt = [&]() {
    number = ParseInt32(text);
    if (!number) LogBadRow(key, "its data is not a 32-bit integer");
    return number.has_value();
  };

  if (key == "HasSaveData") {
    if (!asBool(record.hassavedata)) return false;
  } else if (key == "skill1_num") {
    if (!asInt()) return false;
    record.shakepropnum = CountOf(key, *number);
  } else if (key == "MelonNum") {
    if (!asInt()) return false;
    record.watermelonnum = CountOf(key, *number);
  } else if (key == "MusicOpen") {
    if (!asBool(record.isMusic)) return false;
  } else if (key == "EffectOpen") {
    if (!asBool(record.isSound)) return false;
  } else if (key == "ShakeOpen") {
    if (!asBool(record.isShake)) return false;
  } else if (key == "UseBgLevel") {
    if (!asInt()) return false;
    // A level the game has no background for would leave the box without one.
    if (*number >= 1 && *number <= static_cast<int>(record.bgLockList.size()))
      record.backgroundid = *number - 1;
    else
      Platform::Log::Error("Legacy data: UseBgLevel " + text + " is outside 1.." +
                           std::to_string(record.bgLockList.size()) + "; the background stays as it is.");
  } else if (key == "UseSkinLevel") {
    if (!asInt()) return false;
    // Stored levels count from 1 and themeid from 0: level 3 gives themeid 2. Outside 1..10 the
    // theme stays as it is, and the row still counts as applied.
    if (*number >= 1 && *number <= 10) record.themeid = *number - 1;
  } else if (key == "HeightScore") {
    if (!asInt()) return false;
    record.bestscore = *number;
  } else {
    // The numbered lock keys are found by building each name in turn: "SkinLock_3" matches at n =
    // 3 and unlocks index 2. Once matched is set, this loop ends and the second one does not run.
    bool matched = false;
    for (int n = 1; n <= 10 && !matched; ++n) {
      if (key != "SkinLock_" + std::to_string(n)) continue;
      matched = true;
      if (!asInt()) return false;
      // A value of 0 or less changes nothing, so an entry that is already unlocked stays so.
      if (*number >= 1) {
        record.UnlockThemeLockList(n - 1);
        Platform::Log::Info("皮肤解锁：" + key);
      }
    }
    for (int n = 1; n <= 11 && !matched; ++n) {
      if (key != "BgLock_" + std::to_string(n)) continue;
      matched = true;
      if (!asInt()) return false;
      if (*number >= 1) {
        record.UnlockBgLockList(n - 1);
        Platform::Log::Info("背景解锁：" + key);
      }
    }
  }
  // Also reached by a key that matches nothing, such as "SkinLock_11": an unknown key changes
  // nothing and is not a failure.
  return true;
}
