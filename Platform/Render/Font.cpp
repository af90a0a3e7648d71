/*
 * Turns TrueType bytes into text textures through SDL_ttf, with two least-recently-used caches per
 * font: open faces, and finished textures. RenderText packs everything that shapes the picture
 * into a key and looks it up; on a miss Impl::Render gets a face from FaceFor, draws the glyphs,
 * lays them over an outline if one is asked for, and the result is stored. Measuring shares the
 * faces but not the textures. One process-wide default font sits in a slot that Default fills on
 * demand and SetDefault replaces.
 */
#include "Platform/Render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <map>
#include <unordered_map>

#include "Platform/Assets/AssetBundle.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/RenderAssetTypes.h"
#include "Platform/Render/SdlLibraries.h"

namespace Platform {
namespace {

// Open faces kept per font; each (size, style, outline) is one face with its own glyph cache.
constexpr size_t kMaxFaces = 12;
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int ClampSize(int size) { return std::clamp(size, Font::kMinPixelSize, Font::kMaxPixelSize); }

// The colour's alpha is dropped here, and RenderText leaves it out of the key, so texts differing
// only in color.a share one texture. An outline's alpha is applied later, in Render.
SDL_Color ToSdl(Color c) { return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), 255}; }

// RGBA bytes of a surface the font library made.
bool SurfaceToRgba(SDL_Surface* surface, std::vector<uint8_t>& out, int& width, int& height) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  width = rgba->w;
  height = rgba->h;
  out.resize(static_cast<size_t>(width) * height * 4);
  SDL_LockSurface(rgba);
  // Copied row by row, because a surface's pitch may be longer than width * 4 while the output is
  // packed tight.
  for (int y = 0; y < height; ++y)
    std::memcpy(out.data() + static_cast<size_t>(y) * width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(width) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

// Straight-alpha "over": the glyphs on top of their outline.
void Over(std::vector<uint8_t>& dst, int dstWidth, int dstHeight, const std::vector<uint8_t>& src, int srcWidth,
          int srcHeight, int atX, int atY) {
  for (int y = 0; y < srcHeight; ++y) {
    const int dy = y + atY;
    if (dy < 0 || dy >= dstHeight) continue;
    for (int x = 0; x < srcWidth; ++x) {
      const int dx = x + atX;
      if (dx < 0 || dx >= dstWidth) continue;
      const uint8_t* s = &src[(static_cast<size_t>(y) * srcWidth + x) * 4];
      uint8_t* d = &dst[(static_cast<size_t>(dy) * dstWidth + dx) * 4];
      const float sa = s[3] / 255.0f;
      // Besides saving work, this keeps the division below from being by zero, as oa is at least
      // sa.
      if (sa <= 0) continue;
      const float da = d[3] / 255.0f;
      const float oa = sa + da * (1 - sa);
      // Colours are weighted by their alpha and divided by the total. White at alpha 128 over
      // opaque black gives oa = 1 and 255 * 0.502 = 128; over a clear pixel the source colour
      // comes out unchanged.
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>((s[k] * sa + d[k] * da * (1 - sa)) / oa + 0.5f);
      d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
    }
  }
}

std::shared_ptr<Font>& DefaultSlot() {
  static std::shared_ptr<Font> font;
  return font;
}

}  // namespace

// The faces read the font data in place, so bytes must not change once a face is open. The
// destructor's body closes the faces before the members, bytes among them, are destroyed.
struct Font::Impl {
  std::vector<unsigned char> bytes;
  struct Face {
    int key;
    TTF_Font* font;
  };
  // Most recently used first.
  std::list<Face> faces;

  struct CachedText {
    std::string key;
    std::shared_ptr<Texture> texture;
    size_t bytes;
  };
  std::list<CachedText> texts;
  // List iterators stay valid when nodes are spliced to the front, so the index needs no update on
  // a hit.
  std::unordered_map<std::string, std::list<CachedText>::iterator> textIndex;
  size_t textBytes = 0;

  ~Impl() {
    for (Face& face : faces) TTF_CloseFont(face.font);
  }

  TTF_Font* FaceFor(int pixelSize, int style, int outline) {
    // Size takes the low 10 bits, style the next 2, outline the 8 above: size 16, style 1, outline
    // 2 give 16 + 1024 + 8192 = 9232. Font::kMaxPixelSize has to stay below 1024, or sizes would
    // run into the style bits.
    const int key = ClampSize(pixelSize) | (style & 3) << 10 | std::clamp(outline, 0, 255) << 12;
    for (auto it = faces.begin(); it != faces.end(); ++it) {
      if (it->key != key) continue;
      faces.splice(faces.begin(), faces, it);
      return it->font;
    }
    if (!SdlLibraries::EnsureTtf()) return nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it with the font. The cast to int relies on
    // FromBytes refusing larger data.
    TTF_Font* font =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, ClampSize(pixelSize));
    if (!font) return nullptr;
    TTF_SetFontStyle(font, ((style & kBold) ? TTF_STYLE_BOLD : 0) | ((style & kItalic) ? TTF_STYLE_ITALIC : 0));
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    faces.push_front({key, font});
    // The new face is at the front and so survives. A returned face is borrowed: a later FaceFor
    // call may close it, so callers use it at once.
    while (faces.size() > kMaxFaces) {
      TTF_CloseFont(faces.back().font);
      faces.pop_back();
    }
    return font;
  }

  std::shared_ptr<Texture> Render(const std::string& text, int size, int style, Color color, Color outlineColor,
                                  int outline) {
    TTF_Font* face = FaceFor(size, style, 0);
    if (!face) return nullptr;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text.c_str(), ToSdl(color));
    if (!glyphs) return nullptr;
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    const bool converted = SurfaceToRgba(glyphs, pixels, width, height);
    SDL_FreeSurface(glyphs);
    if (!converted) return nullptr;
    // If the outline cannot be made, the plain glyphs are still returned.
    if (outline > 0 && outlineColor.a > 0) {
      TTF_Font* ringFace = FaceFor(size, style, outline);
      SDL_Surface* ring = ringFace ? TTF_RenderUTF8_Blended(ringFace, text.c_str(), ToSdl(outlineColor)) : nullptr;
      std::vector<uint8_t> ringPixels;
      int ringWidth = 0;
      int ringHeight = 0;
      if (ring && SurfaceToRgba(ring, ringPixels, ringWidth, ringHeight)) {
        // Rendered opaque; the outline's own alpha applies here.
        if (outlineColor.a < 1)
          for (size_t i = 3; i < ringPixels.size(); i += 4)
            ringPixels[i] = static_cast<uint8_t>(ringPixels[i] * outlineColor.a + 0.5f);
        // The outlined surface is larger by the outline on each side, so with an outline of 2 the
        // glyphs' pixel (0, 0) belongs at (2, 2).
        Over(ringPixels, ringWidth, ringHeight, pixels, width, height, outline, outline);
        pixels.swap(ringPixels);
        width = ringWidth;
        height = ringHeight;
      }
      if (ring) SDL_FreeSurface(ring);
    }
    return Texture::FromPixels("text", width, height, std::move(pixels));
  }
};

Font::Font(std::string name, std::vector<unsigned char> ttf) : Asset(std::move(name)), impl_(std::make_unique<Impl>()) {
  impl_->bytes = std::move(ttf);
}

// Defaulted here, where Impl is complete, as unique_ptr needs that to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string name, std::vector<unsigned char> ttf) {
  if (ttf.empty() || ttf.size() > static_cast<size_t>(INT32_MAX)) {
    Log::Error("Font '" + name + "': no font data");
    return nullptr;
  }
  auto font = std::make_shared<Font>(std::move(name), std::move(ttf));
  // Opening a face at a common size proves the data usable before the font is handed out; the face
  // stays cached.
  if (!font->impl_->FaceFor(16, 0, 0)) {
    Log::Error("Font '" + font->name() + "': cannot open it: " + TTF_GetError());
    return nullptr;
  }
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return FromBytes(std::filesystem::path(path).stem().string(), std::move(bytes));
}

std::shared_ptr<Font> Font::Default() {
  std::shared_ptr<Font>& slot = DefaultSlot();
  // A font once found stays for later calls. A miss leaves the slot empty, so the next call
  // searches again, though the error is logged once.
  if (slot) return slot;
  static bool reported = false;
  // The content's font: "ui" in the "font" bundle, or loose as font/ui.ttf.
  const std::filesystem::path folder = Application::streamingAssetsPath();
  const std::filesystem::path shipped = folder / "font" / "ui.ttf";
  std::error_code error;
  if (std::filesystem::is_regular_file(shipped, error)) {
    slot = FromFile(shipped.string());
  } else if (std::filesystem::is_regular_file(folder / "font", error)) {
    RenderAssetTypes::Register();
    if (auto bundle = AssetBundle::LoadFromFile((folder / "font").string())) {
      slot = bundle->LoadAsset<Font>("ui");
      bundle->Unload();
    }
  }
  if (!slot) slot = FromFile(kSystemFont);
  if (!slot && !reported) {
    reported = true;
    Log::Error("No UI font: neither " + shipped.string() + " nor " + kSystemFont + " opens");
  }
  return slot;
}

// Setting null makes the next Default() search again.
void Font::SetDefault(std::shared_ptr<Font> font) { DefaultSlot() = std::move(font); }

Font::Metrics Font::GetMetrics(int pixelSize, int style) {
  Metrics m;
  TTF_Font* face = impl_->FaceFor(pixelSize, style, 0);
  if (!face) return m;
  m.ascent = TTF_FontAscent(face);
  // SDL_ttf gives the descent as a negative number below the baseline; Metrics holds it as a
  // positive distance.
  m.descent = -TTF_FontDescent(face);
  m.lineSkip = TTF_FontLineSkip(face);
  m.height = TTF_FontHeight(face);
  return m;
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize, int style) {
  if (utf8.empty()) return 0;
  TTF_Font* face = impl_->FaceFor(pixelSize, style, 0);
  if (!face) return 0;
  // The view need not end in a zero byte, which SDL_ttf requires. The width is that of the text
  // without an outline.
  const std::string text(utf8);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

std::shared_ptr<Texture> Font::RenderText(std::string_view utf8, int pixelSize, int style, Color color,
                                          Color outlineColor, int outlineWidth) {
  if (utf8.empty()) return nullptr;
  pixelSize = ClampSize(pixelSize);
  outlineWidth = outlineColor.a > 0 ? std::clamp(outlineWidth, 0, 64) : 0;
  // The key is the text, a zero byte and 11 fixed bytes, so the end always parses the same way.
  // Size needs two bytes: 300 becomes 44 and 1, as 1 * 256 + 44 = 300. The outline, capped at 64,
  // fits in one.
  std::string key(utf8);
  key.push_back('\0');
  const uint8_t parts[] = {static_cast<uint8_t>(pixelSize & 0xff),
                           static_cast<uint8_t>(pixelSize >> 8),
                           static_cast<uint8_t>(style),
                           Color::Byte(color.r),
                           Color::Byte(color.g),
                           Color::Byte(color.b),
                           static_cast<uint8_t>(outlineWidth),
                           Color::Byte(outlineColor.r),
                           Color::Byte(outlineColor.g),
                           Color::Byte(outlineColor.b),
                           Color::Byte(outlineColor.a)};
  key.append(reinterpret_cast<const char*>(parts), sizeof(parts));

  Impl& impl = *impl_;
  if (auto found = impl.textIndex.find(key); found != impl.textIndex.end()) {
    impl.texts.splice(impl.texts.begin(), impl.texts, found->second);
    return found->second->texture;
  }
  std::shared_ptr<Texture> texture =
      impl.Render(std::string(utf8), pixelSize, style, color, outlineColor, outlineWidth);
  if (!texture) return nullptr;
  const size_t bytes = texture->pixels().size();
  // The list takes a copy of the key, which eviction needs to find the index entry, before the
  // original is moved away.
  impl.texts.push_front({key, texture, bytes});
  impl.textIndex.emplace(std::move(key), impl.texts.begin());
  impl.textBytes += bytes;
  // The newest text stays even if it alone exceeds the byte limit. An evicted texture lives on
  // while a caller still holds it.
  while (impl.texts.size() > 1 && (impl.texts.size() > kMaxCachedTexts || impl.textBytes > kMaxCachedBytes)) {
    impl.textBytes -= impl.texts.back().bytes;
    impl.textIndex.erase(impl.texts.back().key);
    impl.texts.pop_back();
  }
  return texture;
}

size_t Font::cachedTextCount() const { return impl_->texts.size(); }
size_t Font::cachedTextBytes() const { return impl_->textBytes; }

}  // namespace Platform
