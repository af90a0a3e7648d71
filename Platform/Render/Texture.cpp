/*
 * Turns image bytes or raw RGBA into textures and manages when their pixels are in memory.
 * DecodeRgba is the common decoding path: it checks the size, reads the leading PNG chunks to
 * choose a decoder, and bleeds transparent pixels unless the file is marked as bled. Decode runs
 * it at once, while FromEncoded keeps the bytes and leaves it to DecodeNow, which pixels() calls.
 * DecodeNow, ReleasePixels and SetPixels change the pixels, the encoded bytes and the resident
 * flag under one mutex.
 */
#include "Platform/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <array>
#include <atomic>
#include <cstring>
#include <optional>

#include "Platform/Core/Log.h"
#include "Platform/Render/PngDecoder.h"
#include "Platform/Render/SdlLibraries.h"
#include "Platform/Render/TransparentBleed.h"

namespace Platform {
namespace {

// Atomic because textures may be made on several threads at once. Counting starts at 1, so no
// texture gets id 0 from it.
std::atomic<uint64_t> nextId{1};

// A PNG says its size in its header (signature, then the IHDR chunk); false for other bytes.
bool PngSize(const unsigned char* data, size_t size, int64_t& width, int64_t& height) {
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The signature takes 8 bytes, the chunk's length and type 8 more, then width and height 4 each,
  // so 24 bytes must be there before anything is read.
  if (!data || size < 24 || std::memcmp(data, kSignature.data(), kSignature.size()) != 0) return false;
  if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  width = PngDecoder::BigEndian32(data + 16);
  height = PngDecoder::BigEndian32(data + 20);
  return true;
}

// A huge PNG is refused before any decoding.
bool PngHeaderTooLarge(const unsigned char* data, size_t size) {
  int64_t width = 0;
  int64_t height = 0;
  return PngSize(data, size, width, height) && !Texture::WithinCaps(width, height);
}

// What the chunks before a PNG's image data say.
struct PngTraits {
  // 8-bit RGB or RGBA that says nothing of gamma, colour space or transparency: libpng's own
  // reader gives exactly the bytes SDL_image would, straight into the buffer that is kept.
  bool plain = false;
  // Its transparent pixels were bled when it was made.
  bool bled = false;
};

// Walks the chunks up to the first IDAT. The walk starts at 33, just after IHDR: 8 bytes of
// signature, 8 of length and type, 13 of data and 4 of checksum.
PngTraits ReadPngTraits(const unsigned char* data, size_t size) {
  PngTraits traits;
  int64_t width = 0;
  int64_t height = 0;
  if (!PngSize(data, size, width, height) || size < 33) return traits;
  const unsigned char depth = data[24];
  const unsigned char colour = data[25];
  // Colour type 2 is RGB and 6 is RGBA; palette and grey images go through SDL_image.
  bool plain = depth == 8 && (colour == 2 || colour == 6);
  for (size_t at = 33; at + 8 <= size;) {
    const uint32_t length = PngDecoder::BigEndian32(data + at);
    const unsigned char* type = data + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      traits.plain = plain;
      return traits;
    }
    if (std::memcmp(type, TransparentBleed::kPngChunk, 4) == 0) traits.bled = true;
    if (PngDecoder::ChangesColours(type)) plain = false;
    // Checked before `at` moves on, so a damaged length cannot carry the position far past the
    // data.
    if (length > size) break;
    // The 12 bytes are length, type and checksum: a chunk at 33 with 9 bytes of data puts the next
    // at 54.
    at += 12 + static_cast<size_t>(length);
  }
  // No image data was found, so a mark seen on the way does not count either.
  traits.bled = false;
  return traits;
}

std::optional<std::vector<uint8_t>> DecodePlainPng(const std::string& name, const unsigned char* data, size_t size,
                                                   int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    Log::Error("Texture '" + name + "': cannot decode the image: " + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  // Set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format. RGB images gain
  // an opaque alpha here.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    Log::Error("Texture '" + name + "': cannot decode the image: " + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

// The pixels of an image file, bled; nothing (and an error logged) when it does not decode.
std::optional<std::vector<uint8_t>> DecodeRgba(const std::string& name, const unsigned char* data, size_t size,
                                               int& width, int& height) {
  // The upper limit is there because SDL takes the size as an int further down.
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    Log::Error("Texture '" + name + "': no image data");
    return std::nullopt;
  }
  if (PngHeaderTooLarge(data, size)) {
    Log::Error("Texture '" + name + "': the image is larger than " + std::to_string(Texture::kMaxSide) +
               " pixels a side");
    return std::nullopt;
  }
  const PngTraits traits = ReadPngTraits(data, size);
  if (traits.plain) {
    std::optional<std::vector<uint8_t>> pixels;
    if (auto fast = PngDecoder::Decode(data, size)) {
      width = fast->width;
      height = fast->height;
      pixels = std::move(fast->rgba);
    } else {
      // The fast decoder gave nothing, so libpng tries the same bytes and logs the error if it
      // fails as well.
      pixels = DecodePlainPng(name, data, size, width, height);
    }
    if (pixels && !traits.bled) TransparentBleed::Apply(*pixels, width, height);
    return pixels;
  }
  SdlLibraries::EnsureImage();
  SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (!decoded) {
    Log::Error("Texture '" + name + "': cannot decode the image: " + IMG_GetError());
    return std::nullopt;
  }
  // Formats other than PNG show their size only once decoded, so the caps are applied to them
  // here.
  if (!Texture::WithinCaps(decoded->w, decoded->h)) {
    Log::Error("Texture '" + name + "': the image is over the size limit");
    SDL_FreeSurface(decoded);
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    Log::Error("Texture '" + name + "': cannot convert the image: " + SDL_GetError());
    return std::nullopt;
  }
  width = rgba->w;
  height = rgba->h;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than width * 4, while the texture's
  // rows are packed.
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  if (!traits.bled) TransparentBleed::Apply(pixels, width, height);
  return pixels;
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : Asset(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)), id_(nextId++) {}

// The empty Encoded argument tells this constructor from the one above, whose byte vector is the
// same type. With resident_ false, the first pixels() call decodes.
Texture::Texture(std::string name, int width, int height, std::vector<unsigned char> encoded, Encoded)
    : Asset(std::move(name)),
      width_(width),
      height_(height),
      encoded_(std::move(encoded)),
      resident_(false),
      id_(nextId++) {}

std::shared_ptr<Texture> Texture::Decode(std::string name, const unsigned char* data, size_t size) {
  int width = 0;
  int height = 0;
  auto pixels = DecodeRgba(name, data, size, width, height);
  if (!pixels) return nullptr;
  return std::make_shared<Texture>(std::move(name), width, height, std::move(*pixels));
}

std::shared_ptr<Texture> Texture::FromEncoded(std::string name, std::vector<unsigned char> bytes) {
  int64_t width = 0;
  int64_t height = 0;
  if (!PngSize(bytes.data(), bytes.size(), width, height) || !Texture::WithinCaps(width, height) ||
      bytes.size() > static_cast<size_t>(INT32_MAX))
    return Decode(std::move(name), bytes);
  // Uses `new` because std::make_shared cannot reach the private constructor.
  return std::shared_ptr<Texture>(
      new Texture(std::move(name), static_cast<int>(width), static_cast<int>(height), std::move(bytes), Encoded{}));
}

void Texture::DecodeNow() const {
  std::lock_guard lock(decoding_);
  // Another thread may have decoded while this one waited for the lock. Relaxed order is enough
  // here, as the mutex already orders the accesses.
  if (resident_.load(std::memory_order_relaxed)) return;
  int width = 0;
  int height = 0;
  auto decoded = DecodeRgba(name(), encoded_.data(), encoded_.size(), width, height);
  // width() and byteSize() have been answering from the header, so an image of another size cannot
  // be taken and counts as failed.
  if (decoded && (width != width_ || height != height_)) {
    Log::Error("Texture '" + name() + "': its header says " + std::to_string(width_) + "x" + std::to_string(height_) +
               ", the image is " + std::to_string(width) + "x" + std::to_string(height));
    decoded.reset();
  }
  if (decoded) {
    pixels_ = std::move(*decoded);
  } else {
    // Reported once: what is drawn of it stays transparent, and it is not decoded again.
    pixels_.assign(byteSize(), 0);
    // With no encoded bytes left, ReleasePixels leaves the transparent pixels in place.
    encoded_ = {};
  }
  // Comes after pixels_ is filled: a thread that reads true in pixels() skips the lock and must
  // see the finished buffer.
  resident_.store(true, std::memory_order_release);
}

void Texture::ReleasePixels() const {
  std::lock_guard lock(decoding_);
  // Without encoded bytes the pixels could not be made again, as after SetPixels or for a texture
  // built from raw pixels.
  if (encoded_.empty() || !resident_.load(std::memory_order_relaxed)) return;
  resident_.store(false, std::memory_order_release);
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  // The caps come first, so negative sizes are turned away before the conversion to size_t.
  if (!Texture::WithinCaps(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture '" + name + "': pixel data does not match its size");
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // May decode, but only for a point inside the image. In a texture 4 wide, x 1 and y 2 lead to
  // byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = pixels().data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// A wrong size returns false and changes nothing. Otherwise a decode waiting for the lock finds
// resident_ true afterwards and leaves the new pixels alone.
bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != byteSize()) return false;
  std::lock_guard lock(decoding_);
  pixels_ = std::move(rgba);
  // The file's pixels are gone for good: these stay.
  encoded_ = {};
  resident_.store(true, std::memory_order_release);
  ++version_;
  return true;
}

}  // namespace Platform
