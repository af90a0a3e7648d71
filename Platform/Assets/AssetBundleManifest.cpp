/*
 * Turns the JSON manifest into a map from bundle name to dependency lists and checksum, writes it
 * back, and answers lookups with copies. Registration ties Parse to the "json" extension, so a
 * typed asset read from a bundle ends there. Parsing is all or nothing: the first bad entry logs
 * an error and gives null. The checksums handed out have the form that opening a bundle takes as
 * its expected value.
 */
#include "Platform/Assets/AssetBundleManifest.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {

// Names before a bad item stay in `out`, so the caller must drop it on false. An empty array
// passes; a null value does not.
bool ReadNames(const nlohmann::json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  for (const auto& item : value) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

// Sums are compared as plain strings, so only lowercase hex is let through.
bool IsSha256(const std::string& text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

void AssetBundleManifest::RegisterAssetType() {
  static std::once_flag once;
  std::call_once(once, [] {
    AssetTypeRegistry::Register<AssetBundleManifest>({"json"}, [](const AssetData& data) {
      return Parse(data.name, std::string_view(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size()));
    });
  });
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string name, std::string_view json) {
  // With exceptions off, a syntax error gives a discarded value, which is not an object and so
  // fails the check below.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  auto fail = [&](const std::string& why) {
    Log::Error("The bundle manifest '" + name + "' is damaged: " + why);
    return nullptr;
  };
  if (!root.is_object() || !root.contains("bundles") || !root["bundles"].is_object())
    return fail("not a JSON object with \"bundles\"");
  auto manifest = std::make_shared<AssetBundleManifest>(name);
  for (const auto& [bundleName, entry] : root["bundles"].items()) {
    Bundle bundle;
    if (!entry.is_object()) return fail("entry '" + bundleName + "' is not an object");
    // A missing key becomes a JSON null, which ReadNames refuses: a bundle without dependencies
    // must still say []. value() throws on a non-object, hence the check before it.
    if (!ReadNames(entry.value("dependencies", nlohmann::json()), bundle.dependencies) ||
        !ReadNames(entry.value("allDependencies", nlohmann::json()), bundle.allDependencies))
      return fail("entry '" + bundleName + "' has no list of dependency names");
    const auto sha = entry.value("sha256", nlohmann::json());
    const auto size = entry.value("size", nlohmann::json());
    // 12288 passes; -1 and 12288.0 do not.
    if (!sha.is_string() || !IsSha256(sha.get<std::string>()) || !size.is_number_unsigned())
      return fail("entry '" + bundleName + "' has no checksum and size");
    bundle.checksum = BundleChecksum{sha.get<std::string>(), size.get<uint64_t>(), {}};
    // Optional: with no sums here, or an empty object, opening the bundle hashes the whole file
    // instead of each entry as it is read.
    if (entry.contains("entries")) {
      const auto& sums = entry["entries"];
      if (!sums.is_object()) return fail("entry '" + bundleName + "' has entry sums that are not an object");
      for (const auto& [stored, sum] : sums.items()) {
        if (!sum.is_string() || !IsSha256(sum.get<std::string>()))
          return fail("entry '" + bundleName + "' has no SHA-256 for '" + stored + "'");
        bundle.checksum.entries.emplace(stored, sum.get<std::string>());
      }
    }
    manifest->bundles_[bundleName] = std::move(bundle);
  }
  return manifest;
}

std::string AssetBundleManifest::ToJson() const {
  nlohmann::json bundles = nlohmann::json::object();
  for (const auto& [bundleName, bundle] : bundles_) {
    bundles[bundleName] = {{"dependencies", bundle.dependencies},
                           {"allDependencies", bundle.allDependencies},
                           {"sha256", bundle.checksum.sha256},
                           {"size", bundle.checksum.size}};
    // Left out when empty, which Parse reads back as the same empty map.
    if (!bundle.checksum.entries.empty()) bundles[bundleName]["entries"] = bundle.checksum.entries;
  }
  return nlohmann::json{{"bundles", bundles}}.dump(2) + "\n";
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> names;
  for (const auto& [bundleName, bundle] : bundles_) names.push_back(bundleName);
  return names;
}

// An unlisted bundle and one without dependencies give the same empty list; Contains tells them
// apart.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundleName) const {
  auto it = bundles_.find(bundleName);
  return it == bundles_.end() ? std::vector<std::string>{} : it->second.dependencies;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const {
  auto it = bundles_.find(bundleName);
  return it == bundles_.end() ? std::vector<std::string>{} : it->second.allDependencies;
}

// Passing the nullopt of an unlisted bundle on to LoadFromFile does not fail the open: only
// SQLite's structure check is then made.
std::optional<BundleChecksum> AssetBundleManifest::GetChecksum(std::string_view bundleName) const {
  auto it = bundles_.find(bundleName);
  if (it == bundles_.end()) return std::nullopt;
  return it->second.checksum;
}

}  // namespace Platform
