#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Assets/BundleChecksum.h"
#include "Platform/Core/Asset.h"

namespace Platform {

// The dependency manifest kept in the main bundle as the asset "AssetBundleManifest" (a JSON
// file): for every bundle its direct dependencies, all its dependencies in the order they must
// be opened (each after its own), the checksum of its file and those of its entries.
//   {"bundles": {"ui": {"dependencies": ["spriteatlas", "font"],
//                       "allDependencies": ["spriteatlas", "font"],
//                       "sha256": "…", "size": 12288,
//                       "entries": {"MainPanel.json": "…", …}}, …}}
class AssetBundleManifest : public Asset {
 public:
  struct Bundle {
    std::vector<std::string> dependencies;
    std::vector<std::string> allDependencies;
    BundleChecksum checksum;
  };

  static constexpr std::string_view kAssetName = "AssetBundleManifest";

  explicit AssetBundleManifest(std::string name = std::string(kAssetName)) : Asset(std::move(name)) {}

  // Null (and an error logged) when the text is not a manifest.
  static std::shared_ptr<AssetBundleManifest> Parse(std::string name, std::string_view json);
  // Bundles read ".json" entries as manifests when asked for this type; every bundle calls it
  // as it opens. Later calls do nothing.
  static void RegisterAssetType();
  std::string ToJson() const;

  void SetBundle(const std::string& bundleName, Bundle bundle) { bundles_[bundleName] = std::move(bundle); }

  // Every bundle the manifest lists, by name.
  std::vector<std::string> GetAllAssetBundles() const;
  bool Contains(std::string_view bundleName) const { return bundles_.find(bundleName) != bundles_.end(); }
  // Empty for a bundle the manifest does not list.
  std::vector<std::string> GetDirectDependencies(std::string_view bundleName) const;
  std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;
  std::optional<BundleChecksum> GetChecksum(std::string_view bundleName) const;

 private:
  std::map<std::string, Bundle, std::less<>> bundles_;
};

}  // namespace Platform
