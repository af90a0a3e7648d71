#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Assets/AssetBundleManifest.h"
#include "tools/bundler/TemplateValidator.h"

namespace Tools {

// Packs a content folder into bundle files and the main bundle with the dependency manifest.
//   raw/<bundle>/<files...>  ->  out/<bundle>   (an SQLite archive of the folder's files)
//                                out/Android    (the manifest, as "AssetBundleManifest.json")
// Files keep their paths inside the bundle folder; a file's name without its extension is the
// asset's name. Only folders are bundles; other entries of the content root are ignored.
// The output depends on nothing but the input: the same files give the same bytes, and a
// bundle file whose bytes did not change is left untouched.
class BundlePacker {
 public:
  static constexpr const char* kMainBundle = "Android";

  struct Options {
    std::string rawRoot;
    // JSON object: bundle name -> list of the names of the bundles it depends on directly.
    // Empty path: no bundle has dependencies.
    std::string dependenciesFile;
    std::string outDir;
    const TemplateValidator* validator = nullptr;
    bool compress = true;
    // Folder of template sources, one folder per bundle (Content/Templates): its .json files
    // join the bundle of their folder as if they were in the content root. Empty: none.
    std::string templatesRoot = {};
  };

  // Packs everything; false with every problem in `errors`. Problems with the content (a bad
  // dependency, a template the validator rejects) are found before anything is written.
  static bool Pack(const Options& options, std::vector<std::string>& errors);

  // Steps of Pack, for tests and other tools.
  static std::optional<RawContent> ReadContent(const std::string& rawRoot, std::vector<std::string>& errors);
  // Adds templatesRoot/<bundle>/**.json to `content`; false when one clashes with a file of the
  // content root or cannot be read. A missing folder adds nothing.
  static bool AddTemplates(const std::string& templatesRoot, RawContent& content, std::vector<std::string>& errors);
  static std::optional<std::map<std::string, std::vector<std::string>>> ReadDependencies(
      const std::string& path, std::vector<std::string>& errors);
  // All dependencies of every bundle, each after its own dependencies; nothing on an unknown
  // name or a cycle.
  static std::optional<std::map<std::string, std::vector<std::string>>> AllDependencies(
      const std::map<std::string, std::vector<std::string>>& direct, const RawContent& content,
      std::vector<std::string>& errors);
  // Writes one bundle file unless an identical one is there; false with `error` on failure.
  static bool WriteBundle(const std::string& path, const std::map<std::string, std::vector<unsigned char>>& files,
                          bool compress, std::string& error);
};

}  // namespace Tools
