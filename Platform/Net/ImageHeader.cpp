#include "Platform/Net/ImageHeader.h"

#include <array>
#include <cstring>

namespace Platform {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
uint32_t BigEndian16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | uint32_t{p[1]}; }

std::optional<ImageHeader> ReadPng(std::span<const unsigned char> bytes) {
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Signature, then the IHDR chunk: length 13, type, width, height.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) return std::nullopt;
  if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return ImageHeader{ImageHeader::Format::Png, BigEndian32(bytes.data() + 16), BigEndian32(bytes.data() + 20)};
}

// Start-of-frame markers carry the size; DHT (C4), JPG (C8) and DAC (CC) share the range.
bool IsStartOfFrame(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageHeader> ReadJpeg(std::span<const unsigned char> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at < bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    // Any number of 0xFF may pad before a marker.
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    if (at >= bytes.size()) return std::nullopt;
    const unsigned char marker = bytes[at++];
    // Markers without a segment: TEM and the restart markers.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    // Scan data or the end before any frame header: not an image we can size.
    if (marker == 0xDA || marker == 0xD9 || marker == 0x00) return std::nullopt;
    if (at + 2 > bytes.size()) return std::nullopt;
    const uint32_t length = BigEndian16(bytes.data() + at);
    if (length < 2 || at + length > bytes.size()) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      // Length, precision, height, width.
      if (length < 7) return std::nullopt;
      return ImageHeader{ImageHeader::Format::Jpeg, BigEndian16(bytes.data() + at + 5),
                         BigEndian16(bytes.data() + at + 3)};
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const unsigned char> bytes) {
  if (auto png = ReadPng(bytes)) return png;
  return ReadJpeg(bytes);
}

}  // namespace Platform
