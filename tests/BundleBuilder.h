/*
 * Collects a test's content on disk and its dependency lists in memory, then turns both into
 * packed bundles. File, Folder and DependsOn return the builder so that calls chain, and they
 * affect the output only if made before Pack. The checksum and spoiling methods work on the files
 * Pack wrote under out(), so they come after it. Spoiling changes those files in place and leaves
 * the raw content as it was.
 */
#pragma once
// Builds small bundles for a test: content folders in a fresh temporary folder, packed with the
// bundler, and the folder of raw files pointed at the output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Platform/Assets/AssetBundle.h"
#include "Platform/Assets/AssetBundleManifest.h"
#include "Platform/Assets/BundleChecksum.h"
#include "Platform/Core/Application.h"
#include "TempDataFolder.h"
#include "tools/bundler/BundlePacker.h"

class BundleBuilder {
 public:
  BundleBuilder() { std::filesystem::create_directories(raw()); }
  BundleBuilder(const BundleBuilder&) = delete;
  BundleBuilder& operator=(const BundleBuilder&) = delete;

  std::filesystem::path raw() const { return root_ / "raw"; }
  std::filesystem::path out() const { return root_ / "StreamingAssets"; }
  std::string BundlePath(const std::string& bundle) const { return (out() / bundle).string(); }

  // `name` may hold subfolders, since the parent folders are made first; writing the same name
  // again replaces the earlier bytes.
  BundleBuilder& File(const std::string& bundle, const std::string& name, const std::string& bytes) {
    const auto path = raw() / bundle / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return *this;
  }
  BundleBuilder& Folder(const std::string& bundle) {
    std::filesystem::create_directories(raw() / bundle);
    return *this;
  }
  // A second call for the same bundle replaces its list instead of adding to it.
  BundleBuilder& DependsOn(const std::string& bundle, std::vector<std::string> names) {
    dependencies_[bundle] = std::move(names);
    return *this;
  }

  // Packs into out() and makes it the folder of raw files.
  void Pack(bool compress = true) {
    // The JSON is put together by hand: "a" depending on "b" and "c" gives {"a":["b","c"]}. Names
    // go in unescaped, so they must hold no quotes or backslashes.
    const auto depsPath = root_ / "bundles.json";
    std::ofstream deps(depsPath);
    deps << "{";
    bool first = true;
    for (const auto& [bundle, names] : dependencies_) {
      deps << (first ? "" : ",") << "\"" << bundle << "\":[";
      for (size_t i = 0; i < names.size(); ++i) deps << (i ? "," : "") << "\"" << names[i] << "\"";
      deps << "]";
      first = false;
    }
    deps << "}";
    // Closing flushes the text to disk before the packer opens the file by its path.
    deps.close();
    std::vector<std::string> errors;
    const bool packed =
        Tools::BundlePacker::Pack({raw().string(), depsPath.string(), out().string(), nullptr, compress}, errors);
    // A failed assertion returns from Pack alone, leaving the streaming assets path unchanged
    // while the calling test runs on.
    ASSERT_TRUE(packed) << (errors.empty() ? "" : errors.front());
    Platform::Application::SetStreamingAssetsPath(out().string());
  }

  // The file's size and SHA-256 alone, as older manifests have it.
  Platform::BundleChecksum Checksum(const std::string& bundle) const {
    return *Platform::BundleChecksum::OfFile(BundlePath(bundle));
  }
  // What the packed manifest promises, the sums of the entries included.
  Platform::BundleChecksum ManifestChecksum(const std::string& bundle) const {
    const auto main = Platform::AssetBundle::LoadFromFile(BundlePath(Tools::BundlePacker::kMainBundle));
    const auto manifest = main->LoadAsset<Platform::AssetBundleManifest>(Platform::AssetBundleManifest::kAssetName);
    return *manifest->GetChecksum(bundle);
  }

  // Changes one byte of the stored bytes `inside` (which must be stored as they are, once).
  void SpoilBytes(const std::string& bundle, const std::string& inside) const {
    const std::string path = BundlePath(bundle);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Iterators read the buffer directly and set no end-of-file state on the stream, so the seek
    // below still works.
    const size_t at = bytes.find(inside);
    ASSERT_NE(at, std::string::npos) << "'" << inside << "' is not stored as it is in " << bundle;
    file.seekp(static_cast<std::streamoff>(at + inside.size() / 2));
    // XOR with a nonzero value always changes the byte and keeps the file's length: for "hello"
    // the middle 'l' (0x6C) becomes '6' (0x36).
    file.put(static_cast<char>(inside[inside.size() / 2] ^ 0x5A));
  }

  // Ways a shipped bundle file goes bad.
  enum class Damage { Missing, Truncated, FlippedByte, NotSqlite };
  void Spoil(const std::string& bundle, Damage damage) const {
    const std::string path = BundlePath(bundle);
    const auto size = std::filesystem::file_size(path);
    switch (damage) {
      case Damage::Missing:
        std::filesystem::remove(path);
        break;
      case Damage::Truncated:
        std::filesystem::resize_file(path, size / 2);
        break;
      case Damage::FlippedByte: {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // Needs a file of at least 10 bytes. Reading moves the position on by one, hence the
        // second seek before writing.
        file.seekg(static_cast<std::streamoff>(size - 10));
        const char c = static_cast<char>(file.get());
        file.seekp(static_cast<std::streamoff>(size - 10));
        file.put(static_cast<char>(c ^ 0x5A));
        break;
      }
      case Damage::NotSqlite:
        // Keeps the original length, so the size alone doesn't give the damage away.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
        break;
    }
  }

 private:
  // Must stay declared before root_, whose initializer reads it.
  ScratchFolder folder_{"fruitstack-bundles"};
  std::filesystem::path root_ = folder_.path();
  std::map<std::string, std::vector<std::string>> dependencies_;
};
