#include "tools/bundler/SqlarWriter.h"

#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Platform/Core/SqliteStatement.h"

namespace Tools {
namespace {

// A regular file, rw-r--r--.
constexpr int kFileMode = 0100644;

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// The zlib stream of `bytes` if it is at least a tenth smaller than the bytes themselves. Files
// that are compressed already (PNG, Ogg) shrink by a fraction of a percent at most, not worth
// inflating them again at every read.
bool Compress(const std::vector<unsigned char>& bytes, std::vector<unsigned char>& out) {
  if (bytes.empty()) return false;
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  out.resize(length);
  if (compress2(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  if (length > bytes.size() - bytes.size() / 10) return false;
  out.resize(length);
  return true;
}

}  // namespace

bool SqlarWriter::Write(const std::string& path, std::vector<File> files, bool compress, std::string& error) {
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.name < b.name; });
  for (size_t i = 1; i < files.size(); ++i) {
    if (files[i].name == files[i - 1].name) {
      error = "two files named '" + files[i].name + "'";
      return false;
    }
  }
  std::error_code fsError;
  std::filesystem::remove(path, fsError);

  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  if (opened != SQLITE_OK) {
    error = raw ? sqlite3_errmsg(raw) : "out of memory";
    return false;
  }
  if (!Exec(db.get(),
            "PRAGMA page_size=4096; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
            "CREATE TABLE sqlar(name TEXT PRIMARY KEY, mode INT, mtime INT, sz INT, data BLOB);"
            "BEGIN;",
            error))
    return false;

  {
    Platform::SqliteStatement insert(db.get(),
                                     "INSERT INTO sqlar(name, mode, mtime, sz, data) VALUES(?1, ?2, 0, ?3, ?4)");
    if (!insert.prepared()) {
      error = sqlite3_errmsg(db.get());
      return false;
    }
    std::vector<unsigned char> packed;
    for (const File& file : files) {
      const bool smaller = compress && Compress(file.bytes, packed);
      const std::vector<unsigned char>& data = smaller ? packed : file.bytes;
      insert.Reset();
      sqlite3_stmt* statement = insert.get();
      sqlite3_bind_text(statement, 1, file.name.c_str(), static_cast<int>(file.name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int(statement, 2, kFileMode);
      sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(file.bytes.size()));
      // An empty blob, not NULL: NULL data marks a directory.
      sqlite3_bind_blob64(statement, 4, data.empty() ? "" : static_cast<const void*>(data.data()), data.size(),
                          SQLITE_TRANSIENT);
      if (insert.Step() != SQLITE_DONE) {
        error = sqlite3_errmsg(db.get());
        return false;
      }
    }
  }  // The insert is finalized before the commit.
  return Exec(db.get(), "COMMIT;", error);
}

}  // namespace Tools
