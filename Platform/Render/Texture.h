#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Render/Color.h"

namespace Platform {

// An image: RGBA bytes with straight alpha, rows from the top. Renderers upload it on first use,
// once per renderer, and again after its pixels change. A texture made from encoded bytes
// (`FromEncoded`) knows its size from the header and decodes its pixels only when they are first
// asked for: an atlas page nobody draws costs its encoded bytes, not its pixels.
class Texture : public Asset {
 public:
  enum class FilterMode { Point, Bilinear };

  // Decoded images larger than these are refused (a hostile file must not take the memory).
  static constexpr int kMaxSide = 8192;
  static constexpr int64_t kMaxPixels = 4096LL * 4096LL * 2;
  // Whether a decoded image of `width` x `height` is within the two caps.
  static bool WithinCaps(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
  }

  // Decodes PNG (or another format SDL_image reads). Null, with an error logged, when the bytes
  // are no image or the image is over the size caps. Safe on any thread.
  static std::shared_ptr<Texture> Decode(std::string name, const unsigned char* data, size_t size);
  static std::shared_ptr<Texture> Decode(std::string name, const std::vector<unsigned char>& bytes) {
    return Decode(std::move(name), bytes.data(), bytes.size());
  }
  // A PNG whose header gives a size within the caps: a texture of that size that keeps `bytes` and
  // decodes them at the first `pixels()` (a damaged body is reported then, and the texture stays
  // transparent). Anything else is decoded now, as by Decode.
  static std::shared_ptr<Texture> FromEncoded(std::string name, std::vector<unsigned char> bytes);
  // Takes `rgba` (width * height * 4 bytes); null when the size does not match or is over the caps.
  static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba);

  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // width * height * 4, without decoding.
  size_t byteSize() const { return static_cast<size_t>(width_) * height_ * 4; }
  // Decodes first when the pixels are not in memory (on the calling thread; safe on any).
  const std::vector<uint8_t>& pixels() const {
    if (!resident_.load(std::memory_order_acquire)) DecodeNow();
    return pixels_;
  }
  // Whether the pixels are in memory now (a texture from encoded bytes not yet asked for is not).
  bool pixelsInMemory() const { return resident_.load(std::memory_order_acquire); }
  // Lets the pixels go when they can be decoded again from the encoded bytes (a renderer that keeps
  // its own copy calls it after uploading); the next `pixels()` decodes again. On the thread that
  // draws, while nothing holds a reference from `pixels()`. Other textures keep theirs.
  void ReleasePixels() const;
  // x from the left, y from the top; transparent black outside.
  Color GetPixel(int x, int y) const;
  // Replaces the pixels (same size); renderers upload them again.
  bool SetPixels(std::vector<uint8_t> rgba);

  // Unique per texture for the process; renderers key their copies with it.
  uint64_t id() const { return id_; }
  // Grows whenever the pixels change.
  uint64_t version() const { return version_; }

  // How drawing samples it: smooth unless told otherwise.
  FilterMode filterMode = FilterMode::Bilinear;

 private:
  struct Encoded {};
  Texture(std::string name, int width, int height, std::vector<unsigned char> encoded, Encoded);
  void DecodeNow() const;

  int width_;
  int height_;
  // The image's file bytes while its pixels can be decoded from them again.
  mutable std::vector<unsigned char> encoded_;
  mutable std::vector<uint8_t> pixels_;
  mutable std::atomic<bool> resident_{true};
  mutable std::mutex decoding_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace Platform
