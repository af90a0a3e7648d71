#include "Platform/Assets/AssetBundle.h"

#include <libdeflate.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>
#include <system_error>

#include "Platform/Assets/AssetBundleManifest.h"
#include "Platform/Assets/AssetWorker.h"
#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SqliteStatement.h"

namespace Platform {
namespace {

// An entry larger than this is taken for damage rather than content.
constexpr sqlite3_int64 kMaxEntryBytes = sqlite3_int64{1} << 30;
// sqlar keeps the Unix mode; directories carry no data.
constexpr sqlite3_int64 kFileTypeMask = 0170000;
constexpr sqlite3_int64 kDirectoryType = 0040000;

struct Entry {
  // "sub/FruitAtlas.json"
  std::string stored;
  // "sub/FruitAtlas"
  std::string asset;
  // "json"
  std::string extension;
};

Entry SplitName(std::string stored) {
  Entry entry;
  const size_t slash = stored.rfind('/');
  const size_t dot = stored.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  entry.asset = hasExtension ? stored.substr(0, dot) : stored;
  if (hasExtension) {
    entry.extension = stored.substr(dot + 1);
    for (char& c : entry.extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  entry.stored = std::move(stored);
  return entry;
}

std::string BundleName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The archive's database, shared with the assets that read more of it later (an atlas of several
// pages reads each page at the first use of one of its sprites): it closes when the bundle is
// unloaded and no such asset is left. Holds no assets, so an asset that keeps it makes no cycle.
struct Archive {
  std::mutex mutex;
  sqlite3* db = nullptr;
  // The manifest's SHA-256 of each entry, checked as the entry is read; empty when the whole
  // file was checked as it opened.
  std::map<std::string, std::string, std::less<>> sums;

  ~Archive() {
    if (db) sqlite3_close(db);
  }

  // The bytes of a stored entry; nothing when absent or damaged (`error` says why).
  std::optional<std::vector<unsigned char>> Read(const std::string& stored, std::string& error) {
    std::lock_guard lock(mutex);
    if (!db) return std::nullopt;
    // The row's sizes first; its data is then read straight into the buffer that keeps it,
    // rather than through a copy of the whole blob that SQLite would make for the column.
    SqliteStatement statement(db, "SELECT rowid, sz, length(data) FROM sqlar WHERE name = ?1");
    if (!statement.prepared()) {
      error = sqlite3_errmsg(db);
      return std::nullopt;
    }
    sqlite3_bind_text(statement.get(), 1, stored.c_str(), static_cast<int>(stored.size()), SQLITE_TRANSIENT);
    const int step = statement.Step();
    if (step != SQLITE_ROW) {
      error = step == SQLITE_DONE ? "no entry '" + stored + "'" : std::string(sqlite3_errmsg(db));
      return std::nullopt;
    }
    const sqlite3_int64 rowid = sqlite3_column_int64(statement.get(), 0);
    const sqlite3_int64 size = sqlite3_column_int64(statement.get(), 1);
    const sqlite3_int64 storedBytes = sqlite3_column_int64(statement.get(), 2);
    if (size < 0 || size > kMaxEntryBytes || storedBytes > size || storedBytes < 0) {
      error = "entry '" + stored + "' has a damaged size";
      return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (storedBytes == size) {
      if (!ReadBlob(stored, rowid, bytes.data(), storedBytes, error)) return std::nullopt;
    } else {
      // Stored smaller than its size: zlib-compressed, as the archive format has it.
      std::vector<unsigned char> packed(static_cast<size_t>(storedBytes));
      if (!ReadBlob(stored, rowid, packed.data(), storedBytes, error)) return std::nullopt;
      // libdeflate inflates in one go, about twice as fast as zlib; it fails unless the data
      // fills exactly the size the row gives.
      const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
          libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
      if (!inflater || libdeflate_zlib_decompress(inflater.get(), packed.data(), packed.size(), bytes.data(),
                                                  bytes.size(), nullptr) != LIBDEFLATE_SUCCESS) {
        error = "entry '" + stored + "' does not decompress";
        return std::nullopt;
      }
    }
    if (!Matches(stored, bytes, error)) return std::nullopt;
    return bytes;
  }

  // Reads the `size` bytes of the row's data into `into`; false, with `error` set, when SQLite
  // cannot or the data is not of that length.
  bool ReadBlob(const std::string& stored, sqlite3_int64 rowid, unsigned char* into, sqlite3_int64 size,
                std::string& error) {
    if (size == 0) return true;
    sqlite3_blob* blob = nullptr;
    const bool opened = sqlite3_blob_open(db, "main", "sqlar", "data", rowid, 0, &blob) == SQLITE_OK;
    const bool sized = opened && sqlite3_blob_bytes(blob) == size;
    const bool read = sized && sqlite3_blob_read(blob, into, static_cast<int>(size), 0) == SQLITE_OK;
    if (opened && !sized)
      error = "entry '" + stored + "' has a damaged size";
    else if (!read)
      error = "entry '" + stored + "' cannot be read (" + sqlite3_errmsg(db) + ")";
    sqlite3_blob_close(blob);
    return read;
  }

  // Whether the entry's bytes are those the manifest promised (always, without sums).
  bool Matches(const std::string& stored, const std::vector<unsigned char>& bytes, std::string& error) const {
    if (sums.empty()) return true;
    const auto sum = sums.find(stored);
    if (sum == sums.end()) {
      error = "entry '" + stored + "' has no SHA-256 in the manifest";
      return false;
    }
    const std::string actual = BundleChecksum::OfBytes(bytes.data(), bytes.size()).sha256;
    if (actual == sum->second) return true;
    error =
        "entry '" + stored + "' is damaged: its SHA-256 " + actual + " does not match the manifest's " + sum->second;
    return false;
  }
};

}  // namespace

struct AssetBundle::File {
  std::string path;
  std::string name;
  // Sorted by stored name; fixed once open, so the main thread resolves names without the lock.
  std::vector<Entry> entries;
  // Positions in `entries` by asset name, in stored order within a name: the entries of one name
  // are found without a walk over the whole bundle (the particle bundle is looked up three times
  // for every merge). A name's entries need not be neighbours in stored order: "Juice.1.png"
  // sorts between "Juice.json" and "Juice.png".
  std::vector<size_t> byAsset;

  void IndexEntries() {
    byAsset.resize(entries.size());
    std::iota(byAsset.begin(), byAsset.end(), size_t{0});
    std::stable_sort(byAsset.begin(), byAsset.end(),
                     [this](size_t a, size_t b) { return entries[a].asset < entries[b].asset; });
  }

  // The positions of the entries with that asset name, in stored order.
  std::pair<std::vector<size_t>::const_iterator, std::vector<size_t>::const_iterator> Named(
      std::string_view assetName) const {
    struct ByAsset {
      const std::vector<Entry>& entries;
      bool operator()(size_t at, std::string_view name) const { return entries[at].asset < name; }
      bool operator()(std::string_view name, size_t at) const { return name < entries[at].asset; }
    };
    return std::equal_range(byAsset.begin(), byAsset.end(), assetName, ByAsset{entries});
  }

  std::mutex mutex;
  // Null once unloaded.
  std::shared_ptr<Archive> archive = std::make_shared<Archive>();
  // Assets read so far, by stored name and decoder; emptied when the bundle closes.
  std::map<std::pair<std::string, const AssetTypeRegistry::Decoder*>, std::shared_ptr<Asset>> decoded;

  void Close() {
    std::lock_guard lock(mutex);
    archive.reset();
    decoded.clear();
  }

  std::shared_ptr<Archive> OpenArchive() {
    std::lock_guard lock(mutex);
    return archive;
  }

  // An asset already read from this bundle as this type, or null. Assets stay loaded while the
  // bundle is open, so the fruit atlas is decoded once, not once for every fruit that shows it.
  std::shared_ptr<Asset> Loaded(const AssetTypeRegistry::Decoder& decoder, const Entry& entry) {
    std::lock_guard lock(mutex);
    auto it = decoded.find({entry.stored, &decoder});
    return it == decoded.end() ? nullptr : it->second;
  }

  // Nothing once unloaded (`error` left empty: reading an unloaded bundle quietly gives nothing).
  std::optional<std::vector<unsigned char>> Read(const std::string& stored, std::string& error) {
    const auto open = OpenArchive();
    return open ? open->Read(stored, error) : std::nullopt;
  }

  // The entry an asset of that name and type is read from, with the type's decoder.
  std::pair<const Entry*, std::shared_ptr<const AssetTypeRegistry::Decoder>> Resolve(std::string_view assetName,
                                                                                     const AssetType& type) const {
    const auto [first, last] = Named(assetName);
    if (first == last) return {nullptr, nullptr};
    if (type.IsAny()) {
      const Entry* entry = &entries[*first];
      return {entry, AssetTypeRegistry::ForExtension(entry->extension)};
    }
    auto decoder = AssetTypeRegistry::Find(type.index);
    if (!decoder) {
      Log::Error("No asset type '" + type.name + "' is registered; bundle '" + name + "' cannot read '" +
                 std::string(assetName) + "' as one");
      return {nullptr, nullptr};
    }
    if (decoder->extensions.empty()) return {&entries[*first], decoder};
    for (const std::string& extension : decoder->extensions)
      for (auto at = first; at != last; ++at)
        if (entries[*at].extension == extension) return {&entries[*at], decoder};
    return {nullptr, nullptr};
  }

  std::shared_ptr<Asset> Decode(const AssetTypeRegistry::Decoder& decoder, const Entry& entry,
                                std::vector<unsigned char> bytes) {
    std::shared_ptr<Asset> asset = DecodeNew(decoder, entry, std::move(bytes));
    std::lock_guard lock(mutex);
    if (!asset || !archive) return asset;
    // Two requests in flight for one asset: the first one decoded wins, both get it.
    return decoded.try_emplace({entry.stored, &decoder}, asset).first->second;
  }

  std::shared_ptr<Asset> DecodeNew(const AssetTypeRegistry::Decoder& decoder, const Entry& entry,
                                   std::vector<unsigned char> bytes) {
    AssetData data{
        entry.asset, entry.stored, entry.extension, std::move(bytes),
        [open = OpenArchive(), bundle = name](const std::string& other) -> std::optional<std::vector<unsigned char>> {
          std::string error;
          auto read = open ? open->Read(other, error) : std::nullopt;
          if (!read && !error.empty()) Log::Error("Bundle '" + bundle + "': " + error);
          return read;
        }};
    try {
      return decoder.decode(data);
    } catch (const std::exception& error) {
      Log::Error("Bundle '" + name + "': '" + entry.stored + "' cannot be read as " + decoder.type.name + ": " +
                 error.what());
      return nullptr;
    }
  }
};

namespace {

using File = AssetBundle::File;

// Bundles open now, for UnloadAllAssetBundles. Main thread only.
std::vector<std::weak_ptr<File>>& OpenFiles() {
  static std::vector<std::weak_ptr<File>> files;
  return files;
}

std::function<void(const std::string&)>& OpenListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

// Opens and checks a bundle file; any thread. Null, with `error` saying why, on failure.
std::shared_ptr<File> OpenFile(const std::string& path, const std::optional<BundleChecksum>& expected,
                               std::string& error) {
  std::error_code fsError;
  if (!std::filesystem::is_regular_file(path, fsError)) {
    error = "the file is missing";
    return nullptr;
  }
  if (expected) {
    const uintmax_t size = std::filesystem::file_size(path, fsError);
    if (fsError) {
      error = "the file cannot be read (" + fsError.message() + ")";
      return nullptr;
    }
    if (size != expected->size) {
      error = "the file is " + std::to_string(size) + " bytes, the manifest says " + std::to_string(expected->size);
      return nullptr;
    }
    // With the sums of its entries each is checked as it is read; else the whole file now.
    if (expected->entries.empty()) {
      const auto actual = BundleChecksum::OfFile(path);
      if (!actual) {
        error = "the file cannot be read";
        return nullptr;
      }
      if (actual->sha256 != expected->sha256) {
        error = "its SHA-256 " + actual->sha256 + " does not match the manifest's " + expected->sha256;
        return nullptr;
      }
    }
  }

  auto file = std::make_shared<File>();
  file->path = path;
  file->name = BundleName(path);
  if (sqlite3_open_v2(path.c_str(), &file->archive->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    error = std::string("it cannot be opened (") +
            (file->archive->db ? sqlite3_errmsg(file->archive->db) : "out of memory") + ")";
    return nullptr;
  }
  auto query = [&](const char* sql, auto&& row) {
    return SqliteStatement::ForEachRow(file->archive->db, sql, row, error) == SQLITE_OK;
  };
  // Each entry is read once and copied out: pages cached after that would only be a second copy
  // of the bundle's contents.
  sqlite3_exec(file->archive->db, "PRAGMA cache_size = -64", nullptr, nullptr, nullptr);
  if (!expected) {
    // No checksum to hold it to (the main bundle): let SQLite walk its structure instead.
    std::string verdict;
    if (!query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
          if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        })) {
      error = "it is not an SQLite archive (" + error + ")";
      return nullptr;
    }
    if (verdict != "ok") {
      error = "it is damaged (" + verdict + ")";
      return nullptr;
    }
  }
  const bool listed = query("SELECT name, mode, sz FROM sqlar ORDER BY name", [&](sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const sqlite3_int64 mode = sqlite3_column_int64(s, 1);
    const sqlite3_int64 size = sqlite3_column_int64(s, 2);
    if (!text || (mode & kFileTypeMask) == kDirectoryType || size < 0) return;
    file->entries.push_back(SplitName(text));
  });
  if (!listed) {
    error = "it is not an SQLite archive (" + error + ")";
    return nullptr;
  }
  file->IndexEntries();
  if (expected && !expected->entries.empty()) {
    // A damaged name or a lost row shows here; damaged bytes show as the entry is read.
    const auto unlisted = std::find_if(file->entries.begin(), file->entries.end(), [&](const Entry& entry) {
      return expected->entries.find(entry.stored) == expected->entries.end();
    });
    if (unlisted != file->entries.end()) {
      error = "it holds '" + unlisted->stored + "', which the manifest does not list";
      return nullptr;
    }
    if (file->entries.size() != expected->entries.size()) {
      error = "it holds " + std::to_string(file->entries.size()) + " entries, the manifest lists " +
              std::to_string(expected->entries.size());
      return nullptr;
    }
    file->archive->sums = expected->entries;
  }
  return file;
}

void LogOpenFailure(const std::string& path, const std::string& error) {
  Log::Error("AssetBundle '" + BundleName(path) + "' cannot be opened from " + path + ": " + error);
}

}  // namespace

AssetBundle::AssetBundle(std::shared_ptr<File> file) : file_(std::move(file)) {}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::Adopt(std::shared_ptr<File> file) {
  AssetBundleManifest::RegisterAssetType();
  auto& open = OpenFiles();
  std::erase_if(open, [](const std::weak_ptr<File>& weak) { return weak.expired(); });
  open.push_back(file);
  if (const auto& listener = OpenListener()) listener(file->path);
  return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(file)));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path,
                                                       std::optional<BundleChecksum> expected) {
  std::string error;
  auto file = OpenFile(path, expected, error);
  if (!file) {
    LogOpenFailure(path, error);
    return nullptr;
  }
  return Adopt(std::move(file));
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path,
                                                                         std::optional<BundleChecksum> expected) {
  struct Result {
    std::shared_ptr<File> file;
    std::string error;
  };
  auto request = std::make_shared<AssetBundleCreateRequest>();
  auto result = std::make_shared<Result>();
  AssetWorker::Dispatch([path, expected, result] { result->file = OpenFile(path, expected, result->error); },
                        [path, request, result] {
                          if (result->file)
                            request->assetBundle = Adopt(std::move(result->file));
                          else
                            LogOpenFailure(path, result->error);
                          request->Finish();
                        });
  return request;
}

void AssetBundle::UnloadAllAssetBundles() {
  auto& open = OpenFiles();
  for (const auto& weak : open)
    if (auto file = weak.lock()) file->Close();
  open.clear();
}

void AssetBundle::SetOpenListener(std::function<void(const std::string& path)> listener) {
  OpenListener() = std::move(listener);
}

const std::string& AssetBundle::name() const { return file_->name; }

bool AssetBundle::isLoaded() const { return file_->OpenArchive() != nullptr; }

bool AssetBundle::Contains(std::string_view assetName) const {
  const auto [first, last] = file_->Named(assetName);
  return first != last;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  names.reserve(file_->entries.size());
  for (const Entry& entry : file_->entries) names.push_back(entry.stored);
  return names;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName, const AssetType& type) {
  const auto [entry, decoder] = file_->Resolve(assetName, type);
  if (!entry) return nullptr;
  if (auto asset = file_->Loaded(*decoder, *entry)) return asset;
  std::string error;
  auto bytes = file_->Read(entry->stored, error);
  if (!bytes) {
    if (!error.empty()) Log::Error("Bundle '" + file_->name + "': " + error);
    return nullptr;
  }
  return file_->Decode(*decoder, *entry, std::move(*bytes));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, const AssetType& type) {
  struct Result {
    std::optional<std::vector<unsigned char>> bytes;
    std::shared_ptr<Asset> asset;
    std::string error;
  };
  auto request = std::make_shared<AssetBundleRequest>();
  const auto [entry, decoder] = file_->Resolve(assetName, type);
  if (!entry) {
    // Nothing to read, but the answer still comes on the next frame like any other.
    AssetWorker::Answer([request] { request->Finish(); });
    return request;
  }
  if (auto asset = file_->Loaded(*decoder, *entry)) {
    // Read before: the answer is known, and comes when a read would have.
    AssetWorker::Answer([file = file_, request, asset = std::move(asset)]() mutable {
      // Unloaded while in flight: nothing, as for a read.
      if (file->OpenArchive()) request->asset = std::move(asset);
      request->Finish();
    });
    return request;
  }
  auto result = std::make_shared<Result>();
  AssetWorker::Dispatch(
      // Structured bindings are copied by name: clang 14 cannot capture them directly.
      [file = file_, entry = *entry, decoder = decoder, result] {
        if ((result->asset = file->Loaded(*decoder, entry))) return;
        result->bytes = file->Read(entry.stored, result->error);
        if (result->bytes && decoder->threadSafe) {
          result->asset = file->Decode(*decoder, entry, std::move(*result->bytes));
          result->bytes.reset();
        }
      },
      [file = file_, entry = *entry, decoder = decoder, request, result] {
        // Unloaded while in flight: nothing, even when the worker was done before the unload.
        if (!file->OpenArchive()) {
          request->Finish();
          return;
        }
        if (result->bytes)
          result->asset = file->Decode(*decoder, entry, std::move(*result->bytes));
        else if (!result->asset && !result->error.empty())
          Log::Error("Bundle '" + file->name + "': " + result->error);
        request->asset = std::move(result->asset);
        request->Finish();
      });
  return request;
}

void AssetBundle::Unload() { file_->Close(); }

}  // namespace Platform
