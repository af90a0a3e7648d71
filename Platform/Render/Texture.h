#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Render/Color.h"

namespace Platform {

// An image in memory: RGBA bytes with straight alpha, rows from the top. Renderers upload it on
// first use, once per renderer, and again after its pixels change.
class Texture : public Asset {
 public:
  enum class FilterMode { Point, Bilinear };

  // Decoded images larger than these are refused (a hostile file must not take the memory).
  static constexpr int kMaxSide = 8192;
  static constexpr int64_t kMaxPixels = 4096LL * 4096LL * 2;

  // Decodes PNG (or another format SDL_image reads). Null, with an error logged, when the bytes
  // are no image or the image is over the size caps. Safe on any thread.
  static std::shared_ptr<Texture> Decode(std::string name, const unsigned char* data, size_t size);
  static std::shared_ptr<Texture> Decode(std::string name, const std::vector<unsigned char>& bytes) {
    return Decode(std::move(name), bytes.data(), bytes.size());
  }
  // Takes `rgba` (width * height * 4 bytes); null when the size does not match or is over the caps.
  static std::shared_ptr<Texture> FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba);

  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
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
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace Platform
