#include "Platform/Prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SameBits.h"
#include "Platform/Core/SqliteStatement.h"

namespace Platform {
namespace {

enum class Kind : std::uint8_t { Absent, Int, Float, String };

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
    case Kind::Absent:
      break;
  }
  return "nothing";
}

// One key as the game sees it; `dirty` until the next successful Save.
struct Entry {
  Kind kind = Kind::Absent;
  bool dirty = false;
  std::int32_t intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct KeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
};

constexpr const char* kSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// How long a connection waits for another program's lock before it gives up.
std::atomic<int> busyTimeoutMs{static_cast<int>(PlayerPrefs::kDefaultBusyTimeout.count())};

bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool IsBusy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A file URI for SQLite: every byte outside the unreserved set is %-escaped.
std::string FileUri(const std::string& path, const char* query) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
  std::string uri = "file:";
  for (const char c : absolute.string()) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    }
  }
  return uri + "?" + query;
}

bool NonEmptyFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return !error && size > 0;
}

// Removes a database's journal, write-ahead log and shared-memory index.
void RemoveJournals(const std::string& path) {
  std::error_code error;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix, error);
}

// Writes a file's bytes through to the disk; false when it cannot.
bool SyncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Makes a rename in `folder` durable.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

class Store {
 public:
  ~Store() { CloseLocked(); }

  std::mutex mutex;

  // Opens the store of the current data folder if it is not the open one.
  void EnsureOpen() {
    const std::string& folder = Application::persistentDataPath();
    if (opened_ && folder == folder_) return;
    if (opened_ && !dirty_.empty())
      Log::Info("PlayerPrefs: the data folder changed; " + std::to_string(dirty_.size()) + " unsaved changes of " +
                folder_ + " were dropped.");
    CloseLocked();
    opened_ = true;
    folder_ = folder;
    Open();
  }

  void CloseLocked() {
    CloseDatabase();
    entries_.clear();
    dirty_.clear();
    clearAll_ = false;
    opened_ = false;
    keptFromFile_.clear();
  }

  const Entry* Find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() || it->second.kind == Kind::Absent ? nullptr : &it->second;
  }

  // The entry to overwrite; marks it dirty.
  Entry& Write(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) it = entries_.emplace(std::string(key), Entry{}).first;
    if (!it->second.dirty) {
      it->second.dirty = true;
      dirty_.push_back(it->first);
    }
    return it->second;
  }

  bool Matches(std::string_view key, Kind kind, const Entry*& entry) const {
    entry = Find(key);
    if (!entry) return false;
    if (entry->kind == kind) return true;
    Log::Error("PlayerPrefs: key \"" + std::string(key) + "\" holds a" + (entry->kind == Kind::Int ? "n " : " ") +
               KindName(entry->kind) + ", not a" + (kind == Kind::Int ? "n " : " ") + KindName(kind) +
               "; the default is used.");
    return false;
  }

  void DeleteKey(std::string_view key) {
    if (Find(key)) Write(key).kind = Kind::Absent;
  }

  void DeleteAll() {
    entries_.clear();
    dirty_.clear();
    clearAll_ = true;
  }

  void Save() {
    if (!clearAll_ && dirty_.empty()) return;
    const std::string pending = std::to_string(dirty_.size()) + " changes";
    if (!keptFromFile_.empty()) {
      // What this run holds did not come from the file, so writing it would replace the record there.
      Log::Error("PlayerPrefs: " + pending + " are kept in memory only: " + keptFromFile_);
      return;
    }
    std::string why;
    if (!db_) {
      int code = SQLITE_OK;
      if (!(NonEmptyFile(Path()) || CreateFresh(why)) || !ConnectWriter(code, why)) {
        Log::Error("PlayerPrefs: saving to " + Path() + " failed (" + why + "); " + pending +
                   " stay in memory for the next save.");
        return;
      }
    }
    int code = WriteChanges();
    if (IsDamage(code)) {
      // The file went bad under us; the memory copy is whole, so write all of it to a new file.
      Recover(lastError_);
      if (!db_) return;
      code = WriteChanges();
    }
    if (code != SQLITE_OK) {
      Log::Error("PlayerPrefs: saving to " + Path() + " failed (" + lastError_ + "); " + pending +
                 " stay in memory for the next save.");
      return;
    }
    for (const std::string& key : dirty_) {
      const auto it = entries_.find(key);
      if (it == entries_.end()) continue;
      if (it->second.kind == Kind::Absent)
        entries_.erase(it);
      else
        it->second.dirty = false;
    }
    dirty_.clear();
    clearAll_ = false;
  }

  std::string Path() const { return (std::filesystem::path(folder_) / PlayerPrefs::kFileName).string(); }

 private:
  // What reading an existing file found.
  enum class Found { Nothing, Record, Damage, Lock, Failure };

  void Open() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    std::string why;
    switch (ReadFile(why)) {
      case Found::Nothing:
        if (!CreateFresh(why)) {
          Log::Error("PlayerPrefs: the store " + Path() + " cannot be created (" + why +
                     "); changes are kept in memory only until a save can create it.");
          return;
        }
        break;
      case Found::Record:
        break;
      case Found::Damage:
        Recover(why);
        return;
      case Found::Lock:
        keptFromFile_ = "the store " + Path() + " was locked by another program (" + why + ") and is left to it.";
        Log::Error("PlayerPrefs: the store " + Path() + " is locked by another program (" + why +
                   "); this run starts from the defaults and never writes to it.");
        return;
      case Found::Failure:
        keptFromFile_ = "the store " + Path() + " could not be read (" + why + ") and is left as it is.";
        Log::Error("PlayerPrefs: the store " + Path() + " cannot be read (" + why +
                   "); the file is left alone, this run starts from the defaults and never writes to it.");
        return;
    }
    int code = SQLITE_OK;
    if (ConnectWriter(code, why)) return;
    if (IsDamage(code)) {
      Recover(why);
      return;
    }
    Log::Error("PlayerPrefs: the store " + Path() + " was read but cannot be written now (" + why +
               "); the file is left alone, changes are kept in memory and every save tries again.");
  }

  // Reads every key of an existing store into memory. A file that needs SQLite to roll back a
  // journal or rebuild its log index is read through a connection that may write; one on a full
  // disk or in a read-only folder is read without the log's shared index, or as a plain file when
  // it has no log.
  Found ReadFile(std::string& why) {
    const std::string path = Path();
    if (!NonEmptyFile(path)) return Found::Nothing;
    bool empty = false;
    int code = ReadWith(path, SQLITE_OPEN_READONLY, empty, why);
    if (code != SQLITE_OK && !IsDamage(code) && !IsBusy(code)) code = ReadWith(path, SQLITE_OPEN_READWRITE, empty, why);
    if (code != SQLITE_OK && !IsDamage(code) && !IsBusy(code)) {
      std::string firstWhy = why;
      code = ReadWith(FileUri(path, "readonly_shm=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, empty, why);
      // Only a file without a log or journal is whole by itself.
      if (code != SQLITE_OK && !IsDamage(code) && !IsBusy(code) && !NonEmptyFile(path + "-wal") &&
          !std::filesystem::exists(path + "-journal"))
        code = ReadWith(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, empty, why);
      if (code != SQLITE_OK && !IsDamage(code) && !IsBusy(code)) why = firstWhy;
    }
    if (code == SQLITE_OK) return empty ? Found::Nothing : Found::Record;
    entries_.clear();
    if (IsDamage(code)) return Found::Damage;
    return IsBusy(code) ? Found::Lock : Found::Failure;
  }

  // Checks the file and reads it through one connection, which is closed again. SQLITE_OK, a
  // damage code (SQLite's, or SQLITE_CORRUPT for a failed check or a foreign table) or the code
  // that stopped the read.
  int ReadWith(const std::string& name, int flags, bool& empty, std::string& why) {
    entries_.clear();
    int code = Connect(name, flags, why);
    if (code == SQLITE_OK) code = CheckIntegrity(why);
    if (code == SQLITE_OK) code = CheckSchema(empty, why);
    if (code == SQLITE_OK && !empty) code = ReadAll(why);
    CloseDatabase();
    if (code != SQLITE_OK) entries_.clear();
    return code;
  }

  // Builds an empty store under a temporary name and renames it into place, so a kill at any
  // moment leaves either no store or a whole empty one.
  bool CreateFresh(std::string& why) {
    const std::string path = Path();
    const std::string temporary = path + ".new";
    std::error_code error;
    std::filesystem::remove(temporary, error);
    RemoveJournals(temporary);
    int code = Connect(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
    // Nothing reads the file before it takes the store's name, so it is built without a sync at
    // every step and synced once, whole, before the rename.
    if (code == SQLITE_OK &&
        (!Exec("PRAGMA synchronous=OFF", why) || !Exec("PRAGMA journal_mode=WAL", why) || !Exec(kSchema, why)))
      code = SQLITE_ERROR;
    // Closing the only connection moves the log into the file and deletes it.
    CloseDatabase();
    if (code == SQLITE_OK && std::filesystem::exists(temporary + "-wal")) {
      why = "the new store's log could not be written into it";
      code = SQLITE_ERROR;
    }
    if (code == SQLITE_OK && !SyncFile(temporary)) {
      why = "the new store could not be written through to the disk";
      code = SQLITE_ERROR;
    }
    if (code == SQLITE_OK) {
      // A log or journal beside a missing or empty store belongs to no store: SQLite drops them too.
      RemoveJournals(path);
      std::filesystem::rename(temporary, path, error);
      if (error) {
        why = error.message();
        code = SQLITE_ERROR;
      }
    }
    if (code != SQLITE_OK) {
      std::filesystem::remove(temporary, error);
      RemoveJournals(temporary);
      return false;
    }
    SyncFolder(folder_);
    return true;
  }

  // The connection that Save writes through, on the file as it is.
  bool ConnectWriter(int& code, std::string& why) {
    // The write-ahead log keeps the last committed transaction readable through a kill at any
    // moment; FULL syncs it at every commit, so a saved record also survives a power cut.
    code = Connect(Path(), SQLITE_OPEN_READWRITE, why);
    if (code == SQLITE_OK && (!Exec("PRAGMA journal_mode=WAL", why) || !Exec("PRAGMA synchronous=FULL", why)))
      code = sqlite3_extended_errcode(db_);
    if (code == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
      why = "the file can be read but not written";
      code = SQLITE_READONLY;
    }
    if (code == SQLITE_OK && !Prepare(why)) code = sqlite3_extended_errcode(db_);
    if (code == SQLITE_OK) return true;
    CloseDatabase();
    return false;
  }

  // Puts the damaged file aside and starts an empty store that the memory copy is written to.
  void Recover(const std::string& why) {
    CloseDatabase();
    const std::string aside = MoveAside(why);
    if (aside.empty()) return;
    std::string whyNot;
    int code = SQLITE_OK;
    if (!CreateFresh(whyNot) || !ConnectWriter(code, whyNot)) {
      Log::Error("PlayerPrefs: the store " + Path() + " is damaged (" + why + "); it was kept as " + aside +
                 ", but a new store cannot be made (" + whyNot +
                 "); changes are kept in memory and every save tries again.");
    } else {
      Log::Error("PlayerPrefs: the store " + Path() + " is damaged (" + why + "); it was kept as " + aside +
                 " and a new store is started.");
    }
    // Everything in memory goes to the new file with the next save.
    dirty_.clear();
    for (auto& [key, entry] : entries_) {
      entry.dirty = true;
      dirty_.push_back(key);
    }
    clearAll_ = false;
  }

  // Renames the file and its journals to prefs.sqlite.damaged-<n>[-wal|-shm|-journal]; the new
  // name, or empty (logged) when it cannot be moved.
  std::string MoveAside(const std::string& why) {
    namespace fs = std::filesystem;
    const std::string path = Path();
    std::error_code error;
    std::string aside;
    for (int n = 1;; ++n) {
      aside = path + ".damaged-" + std::to_string(n);
      if (!fs::exists(aside, error) && !fs::exists(aside + "-wal", error)) break;
    }
    fs::rename(path, aside, error);
    if (error) {
      keptFromFile_ = "the damaged store " + path + " could not be moved aside.";
      Log::Error("PlayerPrefs: the store " + path + " is damaged (" + why + ") and cannot be moved to " + aside + " (" +
                 error.message() + "); changes are kept in memory only.");
      return {};
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"})
      if (fs::exists(path + suffix, error)) fs::rename(path + suffix, aside + suffix, error);
    return aside;
  }

  void CloseDatabase() {
    // Statements go before their database.
    upsert_ = {};
    erase_ = {};
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  bool Exec(const char* sql, std::string& why) {
    char* message = nullptr;
    const int code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (code == SQLITE_OK) return true;
    why = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    return false;
  }

  int Connect(const std::string& name, int flags, std::string& why) {
    const int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
      why = ErrorText(db_);
      const int extended = db_ ? sqlite3_extended_errcode(db_) : code;
      CloseDatabase();
      return extended;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs.load());
    return SQLITE_OK;
  }

  int CheckIntegrity(std::string& why) {
    SqliteStatement statement(db_, "PRAGMA quick_check");
    // Only the first row: "ok", or the first fault found.
    if (!statement.prepared() || statement.Step() != SQLITE_ROW) {
      why = ErrorText(db_);
      return sqlite3_extended_errcode(db_);
    }
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    const std::string result = text ? reinterpret_cast<const char*>(text) : "";
    if (result != "ok") {
      why = "integrity check: " + result;
      return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
  }

  // Runs a query and collects the text of its columns, row by row.
  int Query(const char* sql, std::vector<std::vector<std::string>>& rows, std::string& why) {
    return SqliteStatement::ForEachRow(
        db_, sql,
        [&](sqlite3_stmt* statement) {
          std::vector<std::string>& row = rows.emplace_back();
          for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const unsigned char* text = sqlite3_column_text(statement, column);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
          }
        },
        why);
  }

  // An empty database is a new store; a database with other tables or columns is not ours.
  int CheckSchema(bool& empty, std::string& why) {
    std::vector<std::vector<std::string>> tables;
    if (const int code =
            Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                  tables, why);
        code != SQLITE_OK)
      return code;
    empty = tables.empty();
    if (empty) return SQLITE_OK;
    if (tables.size() != 1 || tables.front().front() != "prefs") {
      why = "not a preference store: it holds the table \"" + tables.front().front() + "\"";
      return SQLITE_CORRUPT;
    }
    std::vector<std::vector<std::string>> columns;
    if (const int code = Query("PRAGMA table_info(prefs)", columns, why); code != SQLITE_OK) return code;
    // cid, name, type, notnull, default, pk
    const std::vector<std::vector<std::string>> expected = {
        {"0", "key", "TEXT", "0", "", "1"}, {"1", "kind", "TEXT", "1", "", "0"}, {"2", "value", "", "0", "", "0"}};
    if (columns != expected) {
      why = "the table prefs is not (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
      return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
  }

  int ReadAll(std::string& why) {
    return SqliteStatement::ForEachRow(
        db_, "SELECT key, kind, value FROM prefs", [this](sqlite3_stmt* statement) { ReadRow(statement); }, why);
  }

  // A row that does not hold a value of its kind reads as absent; the next Set replaces it.
  void ReadRow(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return;
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    const unsigned char* kindText = sqlite3_column_text(statement, 1);
    const std::string kind = kindText ? reinterpret_cast<const char*>(kindText) : "";
    const int type = sqlite3_column_type(statement, 2);
    Entry entry;
    if (kind == "int" && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
      if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        entry.kind = Kind::Int;
        entry.intValue = static_cast<std::int32_t>(value);
      }
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
      // SQLite keeps a NaN as NULL.
      entry.kind = Kind::Float;
      entry.floatValue = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                             : static_cast<float>(sqlite3_column_double(statement, 2));
    } else if (kind == "string" && type == SQLITE_TEXT) {
      entry.kind = Kind::String;
      entry.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)),
                               static_cast<size_t>(sqlite3_column_bytes(statement, 2)));
    }
    if (entry.kind == Kind::Absent) {
      Log::Error("PlayerPrefs: key \"" + key + "\" of kind \"" + kind +
                 "\" holds no value of that kind; it reads as absent.");
      return;
    }
    entries_.insert_or_assign(std::move(key), std::move(entry));
  }

  bool Prepare(std::string& why) {
    const char* upsert =
        "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    upsert_ = SqliteStatement(db_, upsert, SQLITE_PREPARE_PERSISTENT);
    if (upsert_.prepared())
      erase_ = SqliteStatement(db_, "DELETE FROM prefs WHERE key = ?1", SQLITE_PREPARE_PERSISTENT);
    if (!upsert_.prepared() || !erase_.prepared()) {
      why = ErrorText(db_);
      return false;
    }
    return true;
  }

  int Step(SqliteStatement& statement) {
    const int code = statement.Step();
    statement.Reset();
    return code == SQLITE_DONE ? SQLITE_OK : code;
  }

  int WriteRow(const std::string& key, const Entry& entry) {
    if (entry.kind == Kind::Absent) {
      sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      return Step(erase_);
    }
    sqlite3_bind_text(upsert_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_.get(), 2, KindName(entry.kind), -1, SQLITE_STATIC);
    switch (entry.kind) {
      case Kind::Int:
        sqlite3_bind_int(upsert_.get(), 3, entry.intValue);
        break;
      case Kind::Float:
        sqlite3_bind_double(upsert_.get(), 3, entry.floatValue);
        break;
      case Kind::String:
        sqlite3_bind_text(upsert_.get(), 3, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                          SQLITE_STATIC);
        break;
      case Kind::Absent:
        break;
    }
    return Step(upsert_);
  }

  // One transaction: the pending DeleteAll, then every dirty key. On failure nothing of it
  // stays in the file and lastError_ says why.
  int WriteChanges() {
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK && clearAll_) code = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    for (size_t i = 0; code == SQLITE_OK && i < dirty_.size(); ++i) {
      const auto it = entries_.find(dirty_[i]);
      if (it != entries_.end()) code = WriteRow(it->first, it->second);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      lastError_ = ErrorText(db_);
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return code;
  }

  bool opened_ = false;
  // The data folder this store belongs to.
  std::string folder_;
  sqlite3* db_ = nullptr;
  SqliteStatement upsert_;
  SqliteStatement erase_;
  // Every key read or written; absent entries are deletions not yet saved.
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> entries_;
  // Keys changed since the last Save, in the order they first changed.
  std::vector<std::string> dirty_;
  // DeleteAll was called since the last Save.
  bool clearAll_ = false;
  // Why the last write failed.
  std::string lastError_;
  // Set when the file's record could not be read: this run never writes to it, and says why.
  std::string keptFromFile_;
};

Store& TheStore() {
  static Store* store = new Store();  // never destroyed: a save may run during exit
  return *store;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  if (const Entry* entry = store.Find(key); entry && entry->kind == Kind::Int && entry->intValue == value) return;
  Entry& entry = store.Write(key);
  entry.kind = Kind::Int;
  entry.intValue = value;
  entry.stringValue.clear();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  if (const Entry* entry = store.Find(key); entry && entry->kind == Kind::Float && SameBits(entry->floatValue, value))
    return;
  Entry& entry = store.Write(key);
  entry.kind = Kind::Float;
  entry.floatValue = value;
  entry.stringValue.clear();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  if (const Entry* entry = store.Find(key); entry && entry->kind == Kind::String && entry->stringValue == value) return;
  Entry& entry = store.Write(key);
  entry.kind = Kind::String;
  entry.stringValue.assign(value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  const Entry* entry = nullptr;
  return store.Matches(key, Kind::Int, entry) ? entry->intValue : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  const Entry* entry = nullptr;
  return store.Matches(key, Kind::Float, entry) ? entry->floatValue : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  const Entry* entry = nullptr;
  return store.Matches(key, Kind::String, entry) ? entry->stringValue : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  return store.Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  store.DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  store.DeleteAll();
}

void PlayerPrefs::Save() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.EnsureOpen();
  store.Save();
}

void PlayerPrefs::Close() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.CloseLocked();
}

void PlayerPrefs::SetBusyTimeout(std::chrono::milliseconds timeout) {
  busyTimeoutMs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
}

std::string PlayerPrefs::FilePath() {
  return (std::filesystem::path(Application::persistentDataPath()) / kFileName).string();
}

}  // namespace Platform
