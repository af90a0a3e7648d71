#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One entry of a bundle as handed to a decoder.
struct AssetData {
  // The asset's name: the stored name without its extension ("FruitAtlas").
  std::string name;
  // The stored name ("FruitAtlas.json").
  std::string entry;
  // Lower case, without the dot ("json"); empty for a name without one.
  std::string extension;
  std::vector<unsigned char> bytes;
  // Reads another entry of the same bundle by stored name (an atlas layout reads its image);
  // nothing when the bundle holds no such entry. Safe to call from the decoder's thread.
  std::function<std::optional<std::vector<unsigned char>>(const std::string& entry)> readEntry;
};

}  // namespace Platform
