// The fast PNG path: the same bytes as libpng for every filter and layout it takes, and the files
// it should not take handed back.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Render/PngDecoder.h"
#include "Platform/Render/Texture.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// One encoding to test. LibpngEncode turns every field but `what` into a libpng setting; `what`
// only labels a failing case.
struct PngLayout {
  const char* what;
  int width;
  int height;
  bool alpha;
  // libpng's filter choice for every row (PNG_FILTER_*), or PNG_ALL_FILTERS to pick per row.
  int filters;
  // libpng cuts the image data into chunks of at most this many bytes.
  size_t chunkBytes;
  bool interlaced;
};

// Pixels with edges, gradients and noise, so that each filter leaves different remainders.
std::vector<uint8_t> Picture(int width, int height, int channels) {
  // The cast comes first so that the whole product is worked out in size_t rather than int.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
  // A fixed seed gives the same picture on each call, so a failure can be repeated.
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        // Unsigned overflow wraps, which the generator relies on. It steps for smooth samples too,
        // and only the top byte is used because the low bits of such a generator repeat quickly.
        noise = noise * 1103515245u + 12345u;
        const int smooth = (x * 7 + y * 3 + c * 50) & 0xff;
        // A checkerboard of blocks 5 pixels wide and 3 tall: x = 0..4 at y = 0 is smooth, x = 5..9
        // is noise. Neighbouring blocks meet in sharp edges.
        const bool edge = (x / 5 + y / 3) % 2 == 0;
        pixels[(static_cast<size_t>(y) * width + x) * channels + c] =
            static_cast<uint8_t>(edge ? smooth : (noise >> 24));
      }
  return pixels;
}

// libpng calls this many times for one file, so it has to append. The vector is the pointer that
// LibpngEncode gave to png_set_write_fn.
void AppendBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Takes tightly packed rows of 3 or 4 bytes a pixel, matching `layout.alpha`, and returns the
// whole file, or an empty vector if libpng reports an error.
std::vector<unsigned char> LibpngEncode(const PngLayout& layout, const std::vector<uint8_t>& pixels) {
  std::vector<unsigned char> file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this has to stand before the calls below that
  // can fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &file, AppendBytes, nullptr);
  png_set_IHDR(png, info, layout.width, layout.height, 8, layout.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.filters);
  png_set_compression_buffer_size(png, layout.chunkBytes);
  png_write_info(png, info);
  const size_t rowBytes = static_cast<size_t>(layout.width) * (layout.alpha ? 4 : 3);
  std::vector<png_bytep> rows(layout.height);
  // libpng's row type is not const, but writing leaves the caller's rows unchanged.
  for (int y = 0; y < layout.height; ++y) rows[y] = const_cast<png_bytep>(pixels.data() + y * rowBytes);
  // Takes the full rows even for an interlaced file, as it runs the Adam7 passes itself.
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return file;
}

// The reference the fast path is held to. Output is always RGBA with no row padding, so RGB files
// come back with alpha 255. An empty result means libpng refused the file, and the tests rely on
// that.
std::vector<uint8_t> LibpngDecode(const std::vector<unsigned char>& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

// The offset of the first IDAT chunk's length field.
size_t FirstImageChunk(const std::vector<unsigned char>& file) {
  // Starts after the 8-byte signature. A chunk takes 12 bytes (length, type, checksum) besides its
  // data: the header chunk at 8 holds 13 bytes, so the next one is at 8 + 12 + 13 = 33.
  for (size_t at = 8; at + 8 <= file.size();) {
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length = (length << 8) | file[at + i];
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) return at;
    at += 12 + length;
  }
  // Zero can stand for "not found" because the signature occupies that offset.
  return 0;
}

// `chunk` is the offset of the length field, which must already be right, as it tells where the
// data ends and the checksum goes. Tests call this after altering a chunk, so that the decoder
// gets past the checksum to the altered bytes.
void RewriteChecksum(std::vector<unsigned char>& file, size_t chunk) {
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length = (length << 8) | file[chunk + i];
  // The checksum covers the type and the data but not the length field.
  const uLong crc = crc32(0, &file[chunk + 4], 4 + length);
  for (int i = 0; i < 4; ++i) file[chunk + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
}

void AppendChunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data) {
  const size_t at = file.size();
  const uint32_t length = static_cast<uint32_t>(data.size());
  for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<unsigned char>(length >> shift));
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data.begin(), data.end());
  // Makes room for the checksum, which RewriteChecksum writes in place.
  file.resize(file.size() + 4);
  RewriteChecksum(file, at);
}

// A file of one image data chunk holding `stream`, with `before` (whole chunks) ahead of it.
std::vector<unsigned char> PngFile(uint32_t width, uint32_t height, bool alpha,
                                   const std::vector<unsigned char>& stream,
                                   const std::vector<unsigned char>& before = {}) {
  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> header;
  for (const uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<unsigned char>(value >> shift));
  // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then compression, filter and interlace methods,
  // all 0.
  header.insert(header.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
  AppendChunk(file, "IHDR", header);
  file.insert(file.end(), before.begin(), before.end());
  AppendChunk(file, "IDAT", stream);
  AppendChunk(file, "IEND", {});
  return file;
}

// `size` goes in as the room available and comes out as the bytes written, so the buffer is
// trimmed afterwards.
std::vector<unsigned char> ZlibStream(const std::vector<unsigned char>& inflated) {
  uLongf size = compressBound(inflated.size());
  std::vector<unsigned char> stream(size);
  compress2(stream.data(), &size, inflated.data(), inflated.size(), 9);
  stream.resize(size);
  return stream;
}

}  // namespace

TEST(PngDecoding, EveryFilterAndLayoutGivesLibpngsBytes) {
  const PngLayout layouts[] = {
      {"no filter", 37, 11, true, PNG_FILTER_NONE, 8192, false},
      {"sub", 37, 11, true, PNG_FILTER_SUB, 8192, false},
      {"up", 37, 11, true, PNG_FILTER_UP, 8192, false},
      {"average", 37, 11, true, PNG_FILTER_AVG, 8192, false},
      {"paeth", 37, 11, true, PNG_FILTER_PAETH, 8192, false},
      {"filters chosen per row", 64, 40, true, PNG_ALL_FILTERS, 8192, false},
      {"RGB, every filter", 29, 17, false, PNG_ALL_FILTERS, 8192, false},
      {"RGB, paeth", 29, 17, false, PNG_FILTER_PAETH, 8192, false},
      {"image data in many small chunks", 50, 30, true, PNG_ALL_FILTERS, 64, false},
      {"one pixel", 1, 1, true, PNG_ALL_FILTERS, 8192, false},
      {"one column", 1, 23, false, PNG_FILTER_PAETH, 8192, false},
  };
  for (const PngLayout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    const std::vector<unsigned char> file =
        LibpngEncode(layout, Picture(layout.width, layout.height, layout.alpha ? 4 : 3));
    // Compared with libpng's decoding rather than with Picture's bytes, since RGB pictures have no
    // alpha and the decoder returns RGBA.
    const std::vector<uint8_t> expected = LibpngDecode(file);
    ASSERT_FALSE(expected.empty());
    const auto decoded = PngDecoder::Decode(file.data(), file.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, layout.width);
    EXPECT_EQ(decoded->height, layout.height);
    EXPECT_TRUE(decoded->rgba == expected);
  }
}

TEST(PngDecoding, FilesItDoesNotTakeOrThatDoNotCheckOutAreHandedBack) {
  const PngLayout layout{"", 40, 20, true, PNG_ALL_FILTERS, 8192, false};
  const std::vector<unsigned char> good = LibpngEncode(layout, Picture(40, 20, 4));
  const size_t idat = FirstImageChunk(good);
  ASSERT_NE(idat, 0u);
  // The untouched file must decode, or the refusals below would prove nothing about the changes
  // made.
  ASSERT_TRUE(PngDecoder::Decode(good.data(), good.size()));

  struct Case {
    const char* what;
    std::vector<unsigned char> file;
  };
  std::vector<Case> cases;
  cases.push_back({"interlaced", LibpngEncode({"", 40, 20, true, PNG_ALL_FILTERS, 8192, true}, Picture(40, 20, 4))});
  std::vector<unsigned char> file = good;
  // Chunk data begins 8 bytes after `idat`, so this flips one bit in data byte 12, past the
  // two-byte zlib header. The checksum is left stale.
  file[idat + 20] ^= 0x40;
  cases.push_back({"image data whose checksum fails", file});
  // With the checksum made to match, only the compressed data itself can give the damage away.
  RewriteChecksum(file, idat);
  cases.push_back({"damaged image data under a sound checksum", file});
  file = good;
  file.resize(idat + 30);
  cases.push_back({"cut short in the image data", file});
  file = good;
  // The end chunk has no data, so it is exactly 12 bytes long.
  file.resize(file.size() - 12);
  cases.push_back({"no end chunk", file});
  file = good;
  // The bit depth follows the signature (8), the chunk's length and type (8), and the width and
  // height (8), hence offset 24.
  file[24] = 16;
  RewriteChecksum(file, 8);
  cases.push_back({"16 bits a channel", file});
  file = good;
  // Offset 23 is the low byte of the big-endian height. A row is 1 + 40 * 4 = 161 bytes, so the
  // data inflates to 3220 bytes where the header now calls for 3059.
  file[23] = 19;  // one row fewer than the data holds
  RewriteChecksum(file, 8);
  cases.push_back({"more image data than the header says", file});
  file = good;
  file.insert(file.begin() + static_cast<std::ptrdiff_t>(idat), {0, 0, 0, 4, 'g', 'A', 'M', 'A', 0, 0, 0xb1, 0x8f});
  RewriteChecksum(file, idat);
  cases.push_back({"a gamma chunk", file});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(PngDecoder::Decode(c.file.data(), c.file.size()));
  }
}

TEST(PngDecoding, ATextureOfAFileTheFastPathDeclinesStillDecodesOrSaysWhy) {
  LogRecorder log;
  const PngLayout layout{"", 16, 8, true, PNG_ALL_FILTERS, 8192, false};
  const std::vector<uint8_t> pixels = Picture(16, 8, 4);
  std::vector<uint8_t> opaque = pixels;
  for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;  // no bleeding to account for
  const auto interlaced =
      Texture::Decode("interlaced", LibpngEncode({"", 16, 8, true, PNG_ALL_FILTERS, 8192, true}, opaque));
  ASSERT_TRUE(interlaced);
  EXPECT_TRUE(interlaced->pixels() == opaque) << "libpng still reads what the fast path leaves";

  std::vector<unsigned char> damaged = LibpngEncode(layout, opaque);
  const size_t idat = FirstImageChunk(damaged);
  // Data byte 4, past the zlib header; the checksum is then redone so that it still matches.
  damaged[idat + 12] ^= 0xff;
  RewriteChecksum(damaged, idat);
  const auto page = Texture::FromEncoded("damaged", damaged);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->GetPixel(3, 3), Color::Clear()) << "a page that does not decode stays transparent";
  // The recorder spans the whole test, so the interlaced texture must not have logged an error
  // either.
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("Texture 'damaged': cannot decode the image"), std::string::npos) << log.errors()[0];
}

TEST(PngDecoding, SizesOverTheTextureCapsAreRefusedWhateverTheData) {
  struct Case {
    const char* what;
    uint32_t width;
    uint32_t height;
    std::vector<unsigned char> inflated;
  };
  // The first two cases carry exactly the data their size needs (1 + 3 * width bytes a row), so
  // the size alone can be the reason to refuse. In the last, in 32-bit arithmetic, a row is 1 + 3
  // * 0xffffffff = 0xfffffffe bytes, and 0xffffffff such rows come to 2.
  const Case cases[] = {
      {"one pixel too wide", Texture::kMaxSide + 1, 1, std::vector<unsigned char>(1 + 3 * (Texture::kMaxSide + 1))},
      {"one pixel too tall", 1, Texture::kMaxSide + 1, std::vector<unsigned char>(4 * (Texture::kMaxSide + 1))},
      {"sides within, pixels over", Texture::kMaxSide, Texture::kMaxPixels / Texture::kMaxSide + 1, {0, 0, 0}},
      {"wider than an int", 0x80000000u, 1, {0, 0, 0}},
      // Rows times row bytes wrap round to the two bytes the data holds.
      {"the largest sides a header holds", 0xffffffffu, 0xffffffffu, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<unsigned char> file = PngFile(c.width, c.height, false, ZlibStream(c.inflated));
    EXPECT_FALSE(PngDecoder::Decode(file.data(), file.size()));
  }
}

// Whatever the fast path reads, libpng must read the same: so what libpng refuses it declines.
TEST(PngDecoding, FilesLibpngRefusesAreNotReadFast) {
  const int width = 30;
  const int height = 8;
  const std::vector<unsigned char> rows = [&] {
    std::vector<unsigned char> bytes;
    const std::vector<uint8_t> pixels = Picture(width, height, 3);
    for (int y = 0; y < height; ++y) {
      // Each row starts with its filter type; 0 leaves the bytes as they are.
      bytes.push_back(0);
      bytes.insert(bytes.end(), pixels.begin() + y * width * 3, pixels.begin() + (y + 1) * width * 3);
    }
    return bytes;
  }();
  const std::vector<unsigned char> stream = ZlibStream(rows);
  const std::vector<unsigned char> good = PngFile(width, height, false, stream);
  ASSERT_FALSE(LibpngDecode(good).empty());
  ASSERT_TRUE(PngDecoder::Decode(good.data(), good.size()));

  struct Case {
    const char* what;
    std::vector<unsigned char> file;
  };
  // The chunk goes between the header and the image data with a correct checksum, so only its type
  // is at fault.
  const auto withChunk = [&](const char* type) {
    std::vector<unsigned char> chunk;
    AppendChunk(chunk, type, {'f', 'r', 'u', 'i', 't'});
    return PngFile(width, height, false, stream, chunk);
  };
  // Identical rows, each matched a row (301 bytes) back: past the smallest window a stream can
  // say it needs (256 bytes), which zlib then holds it to.
  std::vector<unsigned char> repeated;
  for (int y = 0; y < 4; ++y) {
    repeated.push_back(0);
    // 300 bytes make a row of 100 RGB pixels. They run across several rows of `rows`, filter bytes
    // included, which does no harm as any byte is a valid sample.
    repeated.insert(repeated.end(), rows.begin() + 1, rows.begin() + 1 + 300);
  }
  std::vector<unsigned char> smallWindow = ZlibStream(repeated);
  // The high half of this byte gives the window as 2^(n + 8), so 0 means 256 bytes; the low half,
  // 8, means deflate. The two header bytes read as one number must divide by 31: 0x081d = 2077 =
  // 31 * 67, so the header stays valid.
  smallWindow[0] = 0x08;
  smallWindow[1] = 0x1d;
  const Case cases[] = {
      {"a chunk type ending in a control byte", withChunk("tEX\x05")},
      {"a chunk type starting with a sign", withChunk("#EXt")},
      {"matches farther back than the window the stream says it keeps", PngFile(100, 4, false, smallWindow)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Checks the premise first: if libpng came to accept one of these files, the fast path would
    // have no reason to decline it.
    EXPECT_TRUE(LibpngDecode(c.file).empty()) << "libpng reads it after all";
    EXPECT_FALSE(PngDecoder::Decode(c.file.data(), c.file.size()));
  }
}
