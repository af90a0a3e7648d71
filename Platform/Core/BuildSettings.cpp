/*
 * Keeps string settings in one process-wide map that file loading and single overrides both write
 * to. The later write of a key wins, so overrides must be set after the file is loaded. No lock
 * guards the map.
 */
#include "Platform/Core/BuildSettings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Platform/Core/Log.h"

namespace Platform {
namespace {
// Built on first use; std::less<> lets Get search by string_view without making a string.
std::map<std::string, std::string, std::less<>>& Values() {
  static std::map<std::string, std::string, std::less<>> values;
  return values;
}
}  // namespace

bool BuildSettings::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("Build settings not found: " + path);
    return false;
  }
  // With exceptions off, malformed text gives a discarded value, which is_object() refuses just as
  // it does an array.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) {
    Log::Error("Build settings are not a JSON object: " + path);
    return false;
  }
  for (const auto& [key, value] : root.items()) {
    if (!value.is_string()) {
      Log::Error("Build setting '" + key + "' is not a string; ignored");
      continue;
    }
    Values()[key] = value.get<std::string>();
  }
  return true;
}

void BuildSettings::Set(std::string key, std::string value) { Values()[std::move(key)] = std::move(value); }

std::string BuildSettings::Get(std::string_view key, std::string_view fallback) {
  const auto& values = Values();
  auto it = values.find(key);
  return it == values.end() ? std::string(fallback) : it->second;
}

const std::map<std::string, std::string, std::less<>>& BuildSettings::All() { return Values(); }

void BuildSettings::Clear() { Values().clear(); }

}  // namespace Platform
