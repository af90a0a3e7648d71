#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Platform {

// What the manifest promises about a bundle file: its size, the SHA-256 of its bytes and the
// SHA-256 of each entry's bytes.
struct BundleChecksum {
  // Lower-case hex, 64 characters.
  std::string sha256;
  uint64_t size = 0;
  // Stored name -> SHA-256 of the entry as read (decompressed). With these a bundle is not
  // hashed whole as it opens: each entry is checked as it is read, so opening a large bundle
  // costs no more than the entries used. Empty in manifests written before them.
  std::map<std::string, std::string, std::less<>> entries;

  // Reads the whole file; nothing when it cannot be read.
  static std::optional<BundleChecksum> OfFile(const std::string& path);
  static BundleChecksum OfBytes(const void* data, size_t size);

  bool operator==(const BundleChecksum&) const = default;
};

}  // namespace Platform
