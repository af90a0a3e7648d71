#include "Platform/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <atomic>
#include <cstring>

#include "Platform/Core/Log.h"
#include "Platform/Render/SdlLibraries.h"

namespace Platform {
namespace {

std::atomic<uint64_t> nextId{1};

bool WithinCaps(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= Texture::kMaxSide && height <= Texture::kMaxSide &&
         width * height <= Texture::kMaxPixels;
}

uint32_t BigEndian32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// A PNG says its size in its header; a huge one is refused before any decoding.
bool PngHeaderTooLarge(const unsigned char* data, size_t size) {
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 24 || std::memcmp(data, kSignature.data(), kSignature.size()) != 0) return false;
  if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  return !WithinCaps(BigEndian32(data + 16), BigEndian32(data + 20));
}

// Fully transparent pixels take the colour of their visible neighbours, so smooth sampling at
// the edge of a shape blends towards its own colour instead of towards black. Most transparent
// pixels of a page have no visible neighbour: a row-wise mask of "a visible pixel at x-1..x+1"
// finds the few that do without looking at eight neighbours of every one.
void BleedIntoTransparent(std::vector<uint8_t>& px, int width, int height) {
  constexpr int kPasses = 2;
  const size_t w = static_cast<size_t>(width);
  std::vector<uint8_t> filled(w * height);
  for (size_t i = 0; i < filled.size(); ++i) filled[i] = px[i * 4 + 3] != 0;
  std::vector<uint8_t> across(filled.size());
  std::vector<size_t> changed;
  for (int pass = 0; pass < kPasses; ++pass) {
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
      const uint8_t* row = &filled[y * w];
      uint8_t* out = &across[y * w];
      out[0] = row[0] | (w > 1 ? row[1] : 0);
      for (size_t x = 1; x + 1 < w; ++x) out[x] = row[x - 1] | row[x] | row[x + 1];
      if (w > 1) out[w - 1] = row[w - 2] | row[w - 1];
    }
    changed.clear();
    for (int y = 0; y < height; ++y) {
      const uint8_t* above = y > 0 ? &across[(y - 1) * w] : nullptr;
      const uint8_t* level = &across[y * w];
      const uint8_t* below = y + 1 < height ? &across[(y + 1) * w] : nullptr;
      for (int x = 0; x < width; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (filled[i] || !((above && above[x]) || level[x] || (below && below[x]))) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const size_t j = static_cast<size_t>(ny) * w + nx;
            if (!filled[j]) continue;
            r += px[j * 4];
            g += px[j * 4 + 1];
            b += px[j * 4 + 2];
            ++n;
          }
        }
        if (n == 0) continue;
        px[i * 4] = static_cast<uint8_t>(r / n);
        px[i * 4 + 1] = static_cast<uint8_t>(g / n);
        px[i * 4 + 2] = static_cast<uint8_t>(b / n);
        changed.push_back(i);
      }
    }
    if (changed.empty()) break;
    for (size_t i : changed) filled[i] = 1;
  }
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : Asset(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)), id_(nextId++) {}

std::shared_ptr<Texture> Texture::Decode(std::string name, const unsigned char* data, size_t size) {
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    Log::Error("Texture '" + name + "': no image data");
    return nullptr;
  }
  if (PngHeaderTooLarge(data, size)) {
    Log::Error("Texture '" + name + "': the image is larger than " + std::to_string(kMaxSide) + " pixels a side");
    return nullptr;
  }
  SdlLibraries::EnsureImage();
  SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (!decoded) {
    Log::Error("Texture '" + name + "': cannot decode the image: " + IMG_GetError());
    return nullptr;
  }
  if (!WithinCaps(decoded->w, decoded->h)) {
    Log::Error("Texture '" + name + "': the image is over the size limit");
    SDL_FreeSurface(decoded);
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    Log::Error("Texture '" + name + "': cannot convert the image: " + SDL_GetError());
    return nullptr;
  }
  const int width = rgba->w;
  const int height = rgba->h;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels.data() + static_cast<size_t>(y) * width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  BleedIntoTransparent(pixels, width, height);
  return std::make_shared<Texture>(std::move(name), width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  if (!WithinCaps(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("Texture '" + name + "': pixel data does not match its size");
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != pixels_.size()) return false;
  pixels_ = std::move(rgba);
  ++version_;
  return true;
}

}  // namespace Platform
