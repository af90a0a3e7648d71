/*
 * Builds short PNG and JPEG byte strings by hand and checks what ImageHeader::Read makes of them.
 * The helpers nest: Frame gives a payload, Segment puts a marker and length before it, and a table
 * row joins such pieces behind a signature. One loop turns each row into bytes, reads it, and
 * compares format and size or expects no result. No accepted row carries pixel data, so the size
 * can only come from the header.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Net/ImageHeader.h"

using Platform::ImageHeader;

namespace {

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Png(uint32_t width, uint32_t height) {
  std::string b = "\x89PNG\r\n\x1a\n";
  // The explicit count of 4 keeps the leading zeros, which would otherwise end the string at once.
  // 0x0d is 13: four bytes each for width and height, then the five added at the end.
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  // Highest byte first: 640 is 0x0280 and becomes 00 00 02 80.
  for (const uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
  return b + std::string("\x08\x06\0\0\0", 5);
}

// A JPEG segment: marker, then a length that counts itself.
std::string Segment(unsigned char marker, const std::string& payload) {
  // A Frame payload has 9 bytes, so its stored length is 11, written as 00 0b.
  const size_t length = payload.size() + 2;
  return std::string{'\xff', static_cast<char>(marker), static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xff)} +
         payload;
}

// A frame header payload: precision, height, width, one component.
std::string Frame(uint16_t width, uint16_t height) {
  return std::string{8,
                     static_cast<char>(height >> 8),
                     static_cast<char>(height & 0xff),
                     static_cast<char>(width >> 8),
                     static_cast<char>(width & 0xff),
                     1,
                     1,
                     0x11,
                     0};
}

const std::string kStart = "\xff\xd8";

struct Case {
  const char* what;
  std::string bytes;
  // Empty means Read must return nothing; width and height are then not compared.
  std::optional<ImageHeader::Format> format;
  int64_t width;
  int64_t height;
};

TEST(ImageHeaders, TheSizeComesFromTheHeaderAlone) {
  const std::vector<Case> cases = {
      {"a PNG", Png(640, 480), ImageHeader::Format::Png, 640, 480},
      {"a PNG over 32 bits of pixels", Png(100000, 100000), ImageHeader::Format::Png, 100000, 100000},
      {"a baseline JPEG after its app segment", kStart + Segment(0xE0, "JFIF\0\1\1") + Segment(0xC0, Frame(320, 200)),
       ImageHeader::Format::Jpeg, 320, 200},
      {"a progressive JPEG after tables",
       kStart + Segment(0xDB, std::string(65, '\0')) + Segment(0xC4, "huffman") + "\xff\xff" +
           Segment(0xC2, Frame(4097, 1)),
       ImageHeader::Format::Jpeg, 4097, 1},
      {"a JPEG with a thumbnail inside its app segment",
       kStart + Segment(0xE1, "Exif" + Segment(0xC0, Frame(16, 16))) + Segment(0xC0, Frame(1024, 768)),
       ImageHeader::Format::Jpeg, 1024, 768},
      {"a PNG cut short", Png(10, 10).substr(0, 20), std::nullopt, 0, 0},
      {"a PNG whose first chunk is not the header",
       "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0d", 4) + "IDAT" + std::string(13, '\0'), std::nullopt, 0, 0},
      {"a JPEG whose scan comes before any frame", kStart + Segment(0xDA, "scan"), std::nullopt, 0, 0},
      {"a JPEG segment longer than the file", kStart + "\xff\xe0\x40\x00" + "short", std::nullopt, 0, 0},
      {"a JPEG frame header cut short", kStart + Segment(0xC0, "\x08\x01"), std::nullopt, 0, 0},
      {"a GIF", "GIF89a\x10\0\x10\0", std::nullopt, 0, 0},
      {"nothing", "", std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    const auto bytes = Bytes(c.bytes);
    const auto header = ImageHeader::Read(bytes);
    // Has to be an ASSERT: past it, a header implies a format, so *c.format below is never read
    // while empty.
    ASSERT_EQ(header.has_value(), c.format.has_value()) << c.what;
    if (!header) continue;
    EXPECT_EQ(header->format, *c.format) << c.what;
    EXPECT_EQ(header->width, c.width) << c.what;
    EXPECT_EQ(header->height, c.height) << c.what;
  }
}

}  // namespace
