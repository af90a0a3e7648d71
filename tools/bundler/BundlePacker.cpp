/*
 * Turns a folder of content into one SQLite archive per bundle, plus a manifest bundle holding
 * their dependencies and checksums. Pack drives the work: it reads the content, merges in the
 * templates, resolves dependencies and runs the validator, and touches the output folder only once
 * all of that has succeeded. Between the steps the files are held in memory, keyed by bundle name
 * and then by file name. Problems go into a shared error list so that one run can report several.
 * The manifest is written after the bundles, because it records checksums read back from them.
 */
#include "tools/bundler/BundlePacker.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>

#include "Platform/Assets/BundleChecksum.h"
#include "tools/bundler/SqlarWriter.h"

namespace fs = std::filesystem;

namespace Tools {
namespace {

constexpr char kSqliteHeader[] = "SQLite format 3";  // the first 16 bytes, with the NUL

// An empty file gives an empty vector, while nullopt means that the file could not be read.
std::optional<std::vector<unsigned char>> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Only the text after the last dot counts, in any case: "a.b.JSON" is JSON, a file called "json"
// is not.
bool IsJson(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  // tolower is undefined for negative values, which a plain char may hold, hence the cast through
  // unsigned char.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "json";
}

bool StartsLikeSqlite(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char header[sizeof(kSqliteHeader)] = {};
  in.read(header, sizeof(header));
  // The count check rejects files shorter than the 16-byte header.
  return in.gcount() == sizeof(header) && std::memcmp(header, kSqliteHeader, sizeof(header)) == 0;
}

}  // namespace

// Each direct subfolder of the root becomes a bundle, and loose files in the root are skipped. The
// result is all or nothing: one error gives nullopt, but the walk goes on so that later problems
// are listed too.
std::optional<RawContent> BundlePacker::ReadContent(const std::string& rawRoot, std::vector<std::string>& errors) {
  std::error_code error;
  if (!fs::is_directory(rawRoot, error)) {
    errors.push_back("content folder " + rawRoot + " does not exist");
    return std::nullopt;
  }
  RawContent content;
  // The list may already hold the caller's errors, so failure is judged by its growth.
  const size_t before = errors.size();
  for (const auto& top : fs::directory_iterator(rawRoot, error)) {
    if (!top.is_directory()) continue;
    const std::string bundle = top.path().filename().string();
    if (bundle == kMainBundle) {
      errors.push_back(std::string("content folder ") + kMainBundle + " is reserved for the manifest");
      continue;
    }
    // Indexing creates the entry at once, so an empty folder still becomes a bundle.
    auto& files = content[bundle];
    for (const auto& item : fs::recursive_directory_iterator(top.path(), error)) {
      if (!item.is_regular_file()) continue;
      // Names are relative to the bundle's folder and use forward slashes on every platform, such
      // as "icons/a.png".
      const std::string name = fs::relative(item.path(), top.path()).generic_string();
      auto bytes = ReadFile(item.path());
      if (!bytes) {
        errors.push_back("cannot read " + item.path().string());
        continue;
      }
      files[name] = std::move(*bytes);
    }
    if (error) errors.push_back("cannot list " + top.path().string() + ": " + error.message());
  }
  if (error) errors.push_back("cannot list " + rawRoot + ": " + error.message());
  if (errors.size() != before) return std::nullopt;
  return content;
}

// Merges JSON files into the content already read; other file types are ignored, and a missing
// templates folder counts as having none. Content is changed in place even when the result is
// false, so the caller must then drop it.
bool BundlePacker::AddTemplates(const std::string& templatesRoot, RawContent& content,
                                std::vector<std::string>& errors) {
  std::error_code error;
  if (!fs::is_directory(templatesRoot, error)) return true;
  const size_t before = errors.size();
  for (const auto& top : fs::directory_iterator(templatesRoot, error)) {
    if (!top.is_directory()) continue;
    const std::string bundle = top.path().filename().string();
    if (bundle == kMainBundle) {
      errors.push_back(std::string("template folder ") + kMainBundle + " is reserved for the manifest");
      continue;
    }
    for (const auto& item : fs::recursive_directory_iterator(top.path(), error)) {
      if (!item.is_regular_file() || !IsJson(item.path().filename().string())) continue;
      const std::string name = fs::relative(item.path(), top.path()).generic_string();
      auto bytes = ReadFile(item.path());
      if (!bytes) {
        errors.push_back("cannot read " + item.path().string());
        continue;
      }
      // The entry is made only once a file has been read, so a template folder without JSON adds
      // no bundle, while one with JSON may add a new bundle.
      auto& files = content[bundle];
      // Neither side overrides the other: a name found in both places is an error.
      if (files.count(name)) {
        errors.push_back("template " + bundle + "/" + name + " is also a file of the content folder");
        continue;
      }
      files[name] = std::move(*bytes);
    }
    if (error) errors.push_back("cannot list " + top.path().string() + ": " + error.message());
  }
  if (error) errors.push_back("cannot list " + templatesRoot + ": " + error.message());
  return errors.size() == before;
}

std::optional<std::map<std::string, std::vector<std::string>>> BundlePacker::ReadDependencies(
    const std::string& path, std::vector<std::string>& errors) {
  std::ifstream in(path);
  if (!in) {
    errors.push_back("cannot read the dependencies file " + path);
    return std::nullopt;
  }
  // With exceptions off, bad syntax gives a discarded value, which is not an object, so the check
  // below catches both broken JSON and a wrong top-level type.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) {
    errors.push_back(path + ": not a JSON object of bundle name -> list of bundle names");
    return std::nullopt;
  }
  std::map<std::string, std::vector<std::string>> direct;
  bool good = true;
  for (const auto& [bundle, list] : root.items()) {
    if (!list.is_array() || !std::all_of(list.begin(), list.end(), [](const auto& v) { return v.is_string(); })) {
      errors.push_back(path + ": the dependencies of '" + bundle + "' are not a list of bundle names");
      good = false;
      continue;
    }
    auto& names = direct[bundle];
    for (const auto& value : list) names.push_back(value.template get<std::string>());
  }
  if (!good) return std::nullopt;
  return direct;
}

// Gives each bundle in the content its direct and indirect dependencies, each name once and after
// the names it depends on itself. If A needs B and B needs C, A gets [C, B] and C gets an empty
// list.
std::optional<std::map<std::string, std::vector<std::string>>> BundlePacker::AllDependencies(
    const std::map<std::string, std::vector<std::string>>& direct, const RawContent& content,
    std::vector<std::string>& errors) {
  const size_t before = errors.size();
  for (const auto& [bundle, names] : direct) {
    if (!content.count(bundle)) continue;  // declared ahead of its content; nothing to pack yet
    // Names are checked before the walk, so the walk below only reaches bundles that exist in the
    // content.
    for (const std::string& name : names) {
      if (name == kMainBundle || !content.count(name))
        errors.push_back("bundle '" + bundle + "' depends on '" + name + "', which is not a bundle");
    }
  }
  if (errors.size() != before) return std::nullopt;

  std::map<std::string, std::vector<std::string>> all;
  // 0 unvisited, 1 on the current path, 2 done.
  std::map<std::string, int> state;
  // std::function gives the lambda a name it can call itself by.
  std::function<bool(const std::string&, std::vector<std::string>&)> visit =
      [&](const std::string& bundle, std::vector<std::string>& path) -> bool {
    if (state[bundle] == 2) return true;
    // Pushed before the cycle test so that the repeated bundle closes the message: A needing B
    // needing A prints "A -> B -> A".
    path.push_back(bundle);
    if (state[bundle] == 1) {
      std::string cycle;
      for (const auto& step : path) cycle += (cycle.empty() ? "" : " -> ") + step;
      errors.push_back("bundle dependencies form a cycle: " + cycle);
      return false;
    }
    state[bundle] = 1;
    std::vector<std::string> order;
    auto it = direct.find(bundle);
    if (it != direct.end()) {
      for (const std::string& dependency : it->second) {
        if (!visit(dependency, path)) return false;
        // The dependency has been finished by the visit above, so its list is complete. If A needs
        // B and C, and both need D, A gets [D, B, C]; the second D is skipped.
        for (const std::string& name : all[dependency])
          if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
        if (std::find(order.begin(), order.end(), dependency) == order.end()) order.push_back(dependency);
      }
    }
    all[bundle] = std::move(order);
    state[bundle] = 2;
    path.pop_back();
    return true;
  };
  // State is shared between the starting points, so a finished bundle is not walked again; the
  // path starts empty for each.
  for (const auto& [bundle, files] : content) {
    std::vector<std::string> path;
    if (!visit(bundle, path)) return std::nullopt;
  }
  return all;
}

// Writes beside the target and renames at the end, so a failed write leaves an existing bundle as
// it was.
bool BundlePacker::WriteBundle(const std::string& path, const std::map<std::string, std::vector<unsigned char>>& files,
                               bool compress, std::string& error) {
  std::vector<SqlarWriter::File> list;
  list.reserve(files.size());
  for (const auto& [name, bytes] : files) list.push_back({name, bytes});
  const std::string temporary = path + ".tmp";
  if (!SqlarWriter::Write(temporary, std::move(list), compress, error)) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  // Leave an identical file alone, so that what depends on it is not rebuilt.
  std::error_code fsError;
  if (fs::exists(path, fsError) && ReadFile(path) == ReadFile(temporary)) {
    fs::remove(temporary, fsError);
    return true;
  }
  fs::rename(temporary, path, fsError);
  if (fsError) {
    error = "cannot write " + path + ": " + fsError.message();
    return false;
  }
  return true;
}

// The later checks test whether the error list is empty, not whether it grew, so the caller has to
// pass it in empty.
bool BundlePacker::Pack(const Options& options, std::vector<std::string>& errors) {
  auto content = ReadContent(options.rawRoot, errors);
  if (!content) return false;
  if (!options.templatesRoot.empty() && !AddTemplates(options.templatesRoot, *content, errors)) return false;
  std::map<std::string, std::vector<std::string>> direct;
  if (!options.dependenciesFile.empty()) {
    auto read = ReadDependencies(options.dependenciesFile, errors);
    if (!read) return false;
    direct = std::move(*read);
  }
  // Runs even without a dependencies file: each bundle then gets an empty list, and the lookup by
  // at below relies on that entry.
  const auto all = AllDependencies(direct, *content, errors);
  if (!all) return false;
  // Validation waits until the templates are merged, because the validator is handed the whole
  // content along with the file to check.
  if (options.validator) {
    for (const auto& [bundle, files] : *content)
      for (const auto& [name, bytes] : files)
        if (IsJson(name))
          if (std::string problem = options.validator->Validate(*content, bundle, name); !problem.empty())
            errors.push_back(bundle + "/" + name + ": " + problem);
    if (!errors.empty()) return false;
  }

  std::error_code fsError;
  fs::create_directories(options.outDir, fsError);
  if (fsError) {
    errors.push_back("cannot make " + options.outDir + ": " + fsError.message());
    return false;
  }
  Platform::AssetBundleManifest manifest;
  for (const auto& [bundle, files] : *content) {
    const std::string path = (fs::path(options.outDir) / bundle).string();
    std::string error;
    if (!WriteBundle(path, files, options.compress, error)) {
      errors.push_back("bundle '" + bundle + "': " + error);
      continue;
    }
    // Taken from the file on disk, so it describes what is there whether the bundle was replaced
    // or left alone.
    auto checksum = Platform::BundleChecksum::OfFile(path);
    if (!checksum) {
      errors.push_back("cannot read back " + path);
      continue;
    }
    // Entry hashes cover the raw bytes, so they do not depend on the compress option.
    for (const auto& [name, bytes] : files)
      checksum->entries.emplace(name, Platform::BundleChecksum::OfBytes(bytes.data(), bytes.size()).sha256);
    auto it = direct.find(bundle);
    manifest.SetBundle(bundle,
                       {it == direct.end() ? std::vector<std::string>{} : it->second, all->at(bundle), *checksum});
  }
  // If any bundle failed, the manifest is not written, so it never lists just part of the content.
  if (!errors.empty()) return false;

  const std::string json = manifest.ToJson();
  std::string error;
  const std::string manifestEntry = std::string(Platform::AssetBundleManifest::kAssetName) + ".json";
  if (!WriteBundle((fs::path(options.outDir) / kMainBundle).string(),
                   {{manifestEntry, std::vector<unsigned char>(json.begin(), json.end())}}, options.compress, error)) {
    errors.push_back(std::string("bundle '") + kMainBundle + "': " + error);
    return false;
  }

  // Bundles of earlier builds whose folders are gone would otherwise ship with the program.
  for (const auto& item : fs::directory_iterator(options.outDir, fsError)) {
    const std::string name = item.path().filename().string();
    if (!item.is_regular_file() || name == kMainBundle || content->count(name)) continue;
    // Only files with the SQLite header are deleted, so other files kept in the output folder
    // survive. A removal that fails does not fail the build.
    if (StartsLikeSqlite(item.path())) fs::remove(item.path(), fsError);
  }
  return true;
}

}  // namespace Tools
