/*
 * Computes the SHA-256 and byte count of a bundle with OpenSSL, either streaming a file in pieces
 * or hashing one block of memory. Both ways leave the per-entry map empty.
 */
#include "Platform/Assets/BundleChecksum.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

namespace Platform {
namespace {

// One SHA-256 over data fed in pieces.
class Sha256 {
 public:
  Sha256() : context_(EVP_MD_CTX_new(), &EVP_MD_CTX_free) { EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr); }
  void Update(const void* data, size_t size) { EVP_DigestUpdate(context_.get(), data, size); }
  // Finishes the hash, so call it once, after the last Update.
  std::string HexDigest() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_.get(), digest.data(), &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
      // High half first: the byte 0x3F becomes "3f".
      hex.push_back(kHex[digest[i] >> 4]);
      hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
  }

 private:
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context_;
};

}  // namespace

std::optional<BundleChecksum> BundleChecksum::OfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Sha256 hash;
  BundleChecksum result;
  std::array<char, 64 * 1024> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    const std::streamsize got = in.gcount();
    // A short last read puts the stream in a failed state, yet its bytes count: 70000 bytes arrive
    // as 65536, then 4464.
    if (got <= 0) break;
    hash.Update(buffer.data(), static_cast<size_t>(got));
    result.size += static_cast<uint64_t>(got);
  }
  // Reaching the end sets the eof and fail bits but not bad, so this catches real read errors.
  if (in.bad()) return std::nullopt;
  result.sha256 = hash.HexDigest();
  return result;
}

BundleChecksum BundleChecksum::OfBytes(const void* data, size_t size) {
  Sha256 hash;
  hash.Update(data, size);
  return BundleChecksum{hash.HexDigest(), size, {}};
}

}  // namespace Platform
