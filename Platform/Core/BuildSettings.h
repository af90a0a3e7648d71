#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Platform {

// The settings of a build (app identifier, ad unit ids, the gift wall host): read from one JSON
// object of strings and overridable one by one from the command line.
class BuildSettings {
 public:
  // Reads the file; false (and an error logged) when it is missing or not a JSON object of
  // strings. Values already set are kept for keys the file does not name.
  static bool LoadFile(const std::string& path);
  static void Set(std::string key, std::string value);
  static std::string Get(std::string_view key, std::string_view fallback = {});
  static const std::map<std::string, std::string, std::less<>>& All();
  static void Clear();
};

}  // namespace Platform
