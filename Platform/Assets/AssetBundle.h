#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Assets/AssetBundleCreateRequest.h"
#include "Platform/Assets/AssetBundleRequest.h"
#include "Platform/Assets/BundleChecksum.h"
#include "Platform/Core/Asset.h"
#include "Platform/Core/AssetType.h"

namespace Platform {

// An open bundle file: an SQLite archive (table "sqlar") whose entries are the files of one
// content folder, stored as "<asset name>.<extension>". An asset is read by its name and a type;
// the type's registered extensions pick the entry (AssetTypeRegistry), so "FruitAtlas" reads
// "FruitAtlas.json" as an atlas and "FruitAtlas.png" as a texture.
// Main thread only; asynchronous opens and reads do their work on the AssetWorker thread and
// complete on the next frame.
class AssetBundle {
 public:
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;
  ~AssetBundle();

  // Opens the file at `path`. With `expected` (from the manifest) the file must have that size
  // and checksum; where `expected` has the sums of the entries, the file must hold those
  // entries and each is checked as it is read (a damaged one reads as nothing, with an error
  // logged) instead of hashing the whole file now. Without, SQLite checks the file's structure.
  // Null, with an error logged, when the file is missing, damaged or not a bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path,
                                                   std::optional<BundleChecksum> expected = std::nullopt);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(
      const std::string& path, std::optional<BundleChecksum> expected = std::nullopt);
  // Unloads every open bundle; the assets already read stay usable.
  static void UnloadAllAssetBundles();
  // Called on the main thread with the path of every bundle file opened (profiling, tests);
  // an empty function removes it.
  static void SetOpenListener(std::function<void(const std::string& path)> listener);

  // The file's name ("ui").
  const std::string& name() const;
  // False once unloaded.
  bool isLoaded() const;
  // Whether some entry has this asset name.
  bool Contains(std::string_view assetName) const;
  // The stored names, sorted ("FruitAtlas.json", "FruitAtlas.png", ...).
  std::vector<std::string> GetAllAssetNames() const;

  // Reads the asset of that name and type; AssetType::Any() reads the first entry of the name
  // as the type registered for its extension. Null when there is none (or it is unloaded).
  std::shared_ptr<Asset> LoadAsset(std::string_view assetName, const AssetType& type = AssetType::Any());
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view assetName) {
    return std::dynamic_pointer_cast<T>(LoadAsset(assetName, AssetType::Of<T>()));
  }
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName,
                                                     const AssetType& type = AssetType::Any());

  // Closes the file. The assets already read stay usable (an atlas read before keeps the file
  // open for the pages it has not decoded yet); later reads give nothing.
  void Unload();

  // The open archive, shared with work in flight on the worker thread.
  struct File;

 private:
  explicit AssetBundle(std::shared_ptr<File> file);
  static std::shared_ptr<AssetBundle> Adopt(std::shared_ptr<File> file);

  std::shared_ptr<File> file_;
};

}  // namespace Platform
