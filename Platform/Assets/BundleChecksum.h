#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

// What the manifest promises about a bundle file: its size and the SHA-256 of its bytes.
struct BundleChecksum {
  // Lower-case hex, 64 characters.
  std::string sha256;
  uint64_t size = 0;

  // Reads the whole file; nothing when it cannot be read.
  static std::optional<BundleChecksum> OfFile(const std::string& path);
  static BundleChecksum OfBytes(const void* data, size_t size);

  bool operator==(const BundleChecksum&) const = default;
};

}  // namespace Platform
