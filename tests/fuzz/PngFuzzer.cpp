// The fast PNG reader against libpng: whatever image the fast reader returns, libpng (as the
// texture's fallback calls it) reads the same size and the same bytes from the same file. Each
// input is read four ways: as a file; as the same file with every chunk's checksum made good, so
// that changes inside a chunk reach what lies past its checksum; as a picture's header and
// inflated rows, deflated and wrapped in a sound file here, so that changes reach the row filters
// past zlib's own checksum; and as a raw deflate stream given a zlib header, the checksum of what
// it inflates to and a header of that size, so that streams one inflater takes and the other may
// not reach both.
#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "Platform/Render/PngDecoder.h"
#include "Platform/Render/Texture.h"

namespace {

[[noreturn]] void Disagree(const std::string& what) {
  std::fprintf(stderr, "png: %s\n", what.c_str());
  std::fflush(stderr);
  abort();
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Whether zlib calls the file's image data damaged (the file is one the fast reader took, so its
// chunks are sound). libdeflate reads a few streams zlib refuses: the two reserved length codes
// and the two reserved distance codes, or a code-length code of one symbol. Which inflater is right
// about those is not the PNG readers' to settle; everything else they must agree on.
bool ZlibRefusesImageData(const std::vector<unsigned char>& file, const Platform::PngDecoder::Image& image) {
  std::vector<unsigned char> stream;
  for (size_t at = 33; at + 12 <= file.size() && std::memcmp(&file[at + 4], "IEND", 4) != 0;) {
    const uint32_t length = BigEndian32(&file[at]);
    if (std::memcmp(&file[at + 4], "IDAT", 4) == 0) stream.insert(stream.end(), &file[at + 8], &file[at + 8] + length);
    at += 12 + size_t{length};
  }
  const size_t rowBytes = static_cast<size_t>(image.width) * (file[25] == 6 ? 4 : 3) + 1;
  std::vector<unsigned char> inflated(rowBytes * image.height);
  uLongf size = inflated.size();
  return uncompress(inflated.data(), &size, stream.data(), stream.size()) == Z_DATA_ERROR;
}

void Compare(const std::vector<unsigned char>& file) {
  const auto fast = Platform::PngDecoder::Decode(file.data(), file.size());
  if (!fast) return;
  const int64_t pixels = int64_t{fast->width} * fast->height;
  if (fast->width <= 0 || fast->height <= 0 || fast->width > Platform::Texture::kMaxSide ||
      fast->height > Platform::Texture::kMaxSide || pixels > Platform::Texture::kMaxPixels)
    Disagree("an image over the texture caps: " + std::to_string(fast->width) + "x" + std::to_string(fast->height));
  if (fast->rgba.size() != static_cast<size_t>(pixels) * 4) Disagree("the pixels do not fill the image");

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
    Disagree(std::string("libpng refuses the header of a file read fast: ") + image.message);
  image.format = PNG_FORMAT_RGBA;
  if (image.width != static_cast<png_uint_32>(fast->width) || image.height != static_cast<png_uint_32>(fast->height)) {
    png_image_free(&image);
    Disagree("libpng reads another size");
  }
  std::vector<uint8_t> expected(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, expected.data(), 0, nullptr)) {
    if (ZlibRefusesImageData(file, *fast)) return;
    Disagree(std::string("libpng refuses a file read fast: ") + image.message);
  }
  if (expected != fast->rgba) Disagree("libpng reads other pixels");
}

void PutBigEndian32(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// Rewrites the checksum of every chunk whose length fits in the file.
void MendChecksums(std::vector<unsigned char>& file) {
  for (size_t at = 8; at + 12 <= file.size();) {
    const uint32_t length = BigEndian32(&file[at]);
    if (length > file.size() - at - 12) return;
    const uLong crc = crc32(0, &file[at + 4], 4 + length);
    for (int i = 0; i < 4; ++i) file[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    at += 12 + size_t{length};
  }
}

void AppendChunk(std::vector<unsigned char>& file, const char* type, const unsigned char* data, size_t length) {
  const size_t start = file.size();
  PutBigEndian32(file, static_cast<uint32_t>(length));
  file.insert(file.end(), type, type + 4);
  file.insert(file.end(), data, data + length);
  PutBigEndian32(file, static_cast<uint32_t>(crc32(0, &file[start + 4], static_cast<uInt>(4 + length))));
}

// A file of the header's fields and the zlib stream, in image data chunks of `part` bytes.
std::vector<unsigned char> PngFile(const std::vector<unsigned char>& header, const std::vector<unsigned char>& stream,
                                   size_t part) {
  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  AppendChunk(file, "IHDR", header.data(), header.size());
  for (size_t at = 0; at < stream.size(); at += part)
    AppendChunk(file, "IDAT", stream.data() + at, std::min(part, stream.size() - at));
  AppendChunk(file, "IEND", nullptr, 0);
  return file;
}

// The input as a picture: width and height (1 to 64), colour type, bit depth, interlace and the
// size of each image data chunk (0: one chunk), then what inflating the image data gives.
std::vector<unsigned char> WrapPicture(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 5;
  if (size < kHeader) return {};
  // Mostly the kinds the fast reader takes, so that most inputs get past its header check.
  static constexpr unsigned char kColours[] = {6, 2, 6, 2, 0, 3, 4, 6};
  static constexpr unsigned char kDepths[] = {8, 8, 8, 8, 1, 2, 4, 16};
  std::vector<unsigned char> header;
  PutBigEndian32(header, 1 + data[0] % 64);
  PutBigEndian32(header, 1 + data[1] % 64);
  header.insert(header.end(),
                {kDepths[data[3] % 8], kColours[data[2] % 8], 0, 0, static_cast<unsigned char>(data[3] >> 7)});
  uLongf deflatedSize = compressBound(static_cast<uLong>(size - kHeader));
  std::vector<unsigned char> deflated(deflatedSize);
  if (compress(deflated.data(), &deflatedSize, data + kHeader, static_cast<uLong>(size - kHeader)) != Z_OK) return {};
  deflated.resize(deflatedSize);

  return PngFile(header, deflated, data[4] == 0 ? deflated.size() : data[4]);
}

// The input as a raw deflate stream: when libdeflate inflates it to whole rows of RGB or RGBA
// pixels (one, 16, 256 or 2048 a row, at most 8192 rows), a file of those rows holding the stream
// under a zlib header.
std::vector<unsigned char> WrapStream(const uint8_t* data, size_t size) {
  static libdeflate_decompressor* const inflater = libdeflate_alloc_decompressor();
  static std::vector<unsigned char> inflated(1 << 22);
  size_t length = 0;
  if (libdeflate_deflate_decompress(inflater, data, size, inflated.data(), inflated.size(), &length) !=
      LIBDEFLATE_SUCCESS)
    return {};
  std::vector<unsigned char> header;
  for (const uint32_t width : {1u, 16u, 256u, 2048u})
    for (const unsigned char colour : {2, 6}) {
      const size_t row = 1 + width * (colour == 2 ? 3 : 4);
      if (!header.empty() || length == 0 || length % row != 0 || length / row > 8192) continue;
      PutBigEndian32(header, width);
      PutBigEndian32(header, static_cast<uint32_t>(length / row));
      header.insert(header.end(), {8, colour, 0, 0, 0});
    }
  if (header.empty()) return {};
  std::vector<unsigned char> stream = {0x78, 0x9c};
  stream.insert(stream.end(), data, data + size);
  PutBigEndian32(stream, static_cast<uint32_t>(adler32(1, inflated.data(), static_cast<uInt>(length))));
  return PngFile(header, stream, stream.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::vector<unsigned char> file(data, data + size);
  Compare(file);
  MendChecksums(file);
  Compare(file);
  Compare(WrapPicture(data, size));
  Compare(WrapStream(data, size));
  return 0;
}
