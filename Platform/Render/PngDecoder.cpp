#include "Platform/Render/PngDecoder.h"

#include <libdeflate.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Platform/Render/Texture.h"

namespace Platform {
namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the IHDR chunk: length, type, 13 bytes of header, checksum.
constexpr size_t kHeaderEnd = 33;
constexpr unsigned char kRgb = 2;
constexpr unsigned char kRgba = 6;

enum Filter : unsigned char { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// A chunk's checksum covers its type and data.
bool ChecksumHolds(const unsigned char* chunk, uint32_t length) {
  return libdeflate_crc32(0, chunk + 4, size_t{4} + length) == PngDecoder::BigEndian32(chunk + 8 + length);
}

// libpng refuses a chunk whose type is not four ASCII letters.
bool IsChunkType(const unsigned char* type) {
  for (int i = 0; i < 4; ++i)
    if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
  return true;
}

// Critical chunks have an upper-case first letter; libpng refuses those it does not know.
bool IsCritical(const unsigned char* type) { return (type[0] & 0x20) == 0; }

int Channels(const unsigned char* data) {
  const unsigned char colour = data[25];
  return colour == kRgba ? 4 : colour == kRgb ? 3 : 0;
}

uint8_t Paeth(int left, int up, int upLeft) {
  const int towardsUp = up - upLeft;
  const int towardsLeft = left - upLeft;
  int distance = std::abs(towardsUp);
  const int fromUp = std::abs(towardsLeft);
  const int fromUpLeft = std::abs(towardsUp + towardsLeft);
  int chosen = left;
  if (fromUp < distance) {
    distance = fromUp;
    chosen = up;
  }
  return static_cast<uint8_t>(fromUpLeft < distance ? upLeft : chosen);
}

// Undoes one row's filter in place; `previous` is the row above, already undone (null for the
// first row, which sees zeros above).
bool Unfilter(unsigned char filter, uint8_t* row, const uint8_t* previous, size_t length, size_t bpp) {
  switch (filter) {
    case kNone:
      return true;
    case kSub:
      for (size_t i = bpp; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      return true;
    case kUp:
      if (previous)
        for (size_t i = 0; i < length; ++i) row[i] = static_cast<uint8_t>(row[i] + previous[i]);
      return true;
    case kAverage:
      for (size_t i = 0; i < length; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int up = previous ? previous[i] : 0;
        row[i] = static_cast<uint8_t>(row[i] + ((left + up) >> 1));
      }
      return true;
    case kPaeth:
      for (size_t i = 0; i < length; ++i) {
        const int left = i >= bpp ? row[i - bpp] : 0;
        const int up = previous ? previous[i] : 0;
        const int upLeft = previous && i >= bpp ? previous[i - bpp] : 0;
        row[i] = static_cast<uint8_t>(row[i] + Paeth(left, up, upLeft));
      }
      return true;
    default:
      return false;
  }
}

// The image data of every IDAT chunk, in order; empty when a chunk is damaged, cut short, out of
// place or one libpng would refuse, or when IEND never comes.
struct ImageData {
  // One chunk is read where it lies; several are joined into `joined`.
  const unsigned char* bytes = nullptr;
  size_t size = 0;
  std::vector<unsigned char> joined;
};

bool FindImageData(const unsigned char* data, size_t size, ImageData& found) {
  std::vector<std::pair<const unsigned char*, uint32_t>> parts;
  bool ended = false;
  for (size_t at = kHeaderEnd; !ended;) {
    if (size - at < 12) return false;
    const uint32_t length = PngDecoder::BigEndian32(data + at);
    if (length > size - at - 12) return false;
    const unsigned char* chunk = data + at;
    const unsigned char* type = chunk + 4;
    if (!IsChunkType(type)) return false;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (!ChecksumHolds(chunk, length)) return false;
      parts.emplace_back(chunk + 8, length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else if (IsCritical(type) || PngDecoder::ChangesColours(type) || !parts.empty()) {
      // Chunks between or after the image data are ancillary text and the like; leaving the
      // few files that have them to libpng keeps this reader small.
      return false;
    }
    at += 12 + size_t{length};
  }
  if (parts.empty()) return false;
  if (parts.size() == 1) {
    found.bytes = parts.front().first;
    found.size = parts.front().second;
    return true;
  }
  size_t total = 0;
  for (const auto& part : parts) total += part.second;
  found.joined.reserve(total);
  for (const auto& [bytes, length] : parts) found.joined.insert(found.joined.end(), bytes, bytes + length);
  found.bytes = found.joined.data();
  found.size = found.joined.size();
  return true;
}

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

uint32_t PngDecoder::BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool PngDecoder::ChangesColours(const unsigned char* type) {
  for (const char* colourChunk : {"gAMA", "sRGB", "iCCP", "cHRM", "sBIT", "PLTE", "tRNS"})
    if (std::memcmp(type, colourChunk, 4) == 0) return true;
  return false;
}

namespace {

// Whether the header is one this decoder takes.
bool Handles(const unsigned char* data, size_t size) {
  if (!data || size < kHeaderEnd || std::memcmp(data, kSignature.data(), kSignature.size()) != 0) return false;
  if (PngDecoder::BigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  const unsigned char depth = data[24];
  const unsigned char compression = data[26];
  const unsigned char filtering = data[27];
  const unsigned char interlace = data[28];
  // The sides reach 2^32 - 1, where rows times row bytes wrap round: the caps hold here too.
  const bool withinCaps = Texture::WithinCaps(PngDecoder::BigEndian32(data + 16), PngDecoder::BigEndian32(data + 20));
  return withinCaps && depth == 8 && Channels(data) != 0 && compression == 0 && filtering == 0 && interlace == 0 &&
         ChecksumHolds(data + 8, 13);
}

}  // namespace

std::optional<PngDecoder::Image> PngDecoder::Decode(const unsigned char* data, size_t size) {
  if (!Handles(data, size)) return std::nullopt;
  ImageData compressed;
  if (!FindImageData(data, size, compressed)) return std::nullopt;

  Image image;
  image.width = static_cast<int>(PngDecoder::BigEndian32(data + 16));
  image.height = static_cast<int>(PngDecoder::BigEndian32(data + 20));
  const size_t width = static_cast<size_t>(image.width);
  const size_t height = static_cast<size_t>(image.height);
  const size_t bpp = static_cast<size_t>(Channels(data));
  const size_t rowBytes = width * bpp;
  // Each row comes with its filter byte in front.
  const size_t inflatedBytes = height * (rowBytes + 1);
  const size_t rgbaBytes = width * height * 4;

  // zlib, and so libpng, keeps only the window a stream's header names and refuses a match from
  // farther back; libdeflate reaches back anywhere. A window short of deflate's own (32 KiB) and of
  // the whole image is left to libpng to judge.
  if (compressed.size < 2) return std::nullopt;
  const size_t window = size_t{1} << ((compressed.bytes[0] >> 4) + 8);
  if (window < 32768 && window < inflatedBytes) return std::nullopt;

  image.rgba.resize(std::max(inflatedBytes, rgbaBytes));
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) return std::nullopt;
  // Exactly the rows' bytes, or the data is not what the header says (libpng then judges it).
  if (libdeflate_zlib_decompress(decompressor.get(), compressed.bytes, compressed.size, image.rgba.data(),
                                 inflatedBytes, nullptr) != LIBDEFLATE_SUCCESS)
    return std::nullopt;

  // Row y is undone where it was inflated, then moved y + 1 bytes down to its place: the rows
  // already placed end before it starts, so nothing not yet read is overwritten.
  uint8_t* const pixels = image.rgba.data();
  for (size_t y = 0; y < height; ++y) {
    uint8_t* const row = pixels + y * (rowBytes + 1) + 1;
    const uint8_t* const previous = y > 0 ? pixels + (y - 1) * rowBytes : nullptr;
    if (!Unfilter(row[-1], row, previous, rowBytes, bpp)) return std::nullopt;
    std::memmove(pixels + y * rowBytes, row, rowBytes);
  }
  if (bpp == 3) {
    // Widened from the last pixel back, so each pixel is read before anything lands on it.
    for (size_t i = width * height; i-- > 0;) {
      pixels[i * 4 + 3] = 0xff;
      pixels[i * 4 + 2] = pixels[i * 3 + 2];
      pixels[i * 4 + 1] = pixels[i * 3 + 1];
      pixels[i * 4 + 0] = pixels[i * 3 + 0];
    }
  }
  image.rgba.resize(rgbaBytes);
  return image;
}

}  // namespace Platform
