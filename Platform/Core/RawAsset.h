#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Asset.h"

namespace Platform {

// Any file of a bundle as plain bytes, with its extension as the hint of what it holds. Every
// entry can be read as one, and an entry no other type claims is read as one by name alone.
class RawAsset : public Asset {
 public:
  RawAsset(std::string name, std::string extension, std::vector<unsigned char> bytes)
      : Asset(std::move(name)), extension_(std::move(extension)), bytes_(std::move(bytes)) {}

  // Lower case, without the dot ("png"); empty for a file without one.
  const std::string& extension() const { return extension_; }
  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  std::string extension_;
  std::vector<unsigned char> bytes_;
};

}  // namespace Platform
