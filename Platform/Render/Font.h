#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/Texture.h"

namespace Platform {

// A TrueType font: measures text and renders it to textures at exact pixel sizes, so text
// drawn one texture pixel per screen pixel stays crisp. Rendered texts are cached (bounded).
// Main thread only.
class Font : public Asset {
 public:
  // Style bits.
  static constexpr int kBold = 1;
  static constexpr int kItalic = 2;

  // Pixel sizes are clamped to this range.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;
  // Bounds of the text texture cache.
  static constexpr size_t kMaxCachedTexts = 256;
  static constexpr size_t kMaxCachedBytes = 32u << 20;

  struct Metrics {
    // Pixels above the baseline, below it (positive), and from one baseline to the next.
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
    // Height of a rendered line of text (ascent + descent).
    int height = 0;
  };

  // Null (and an error logged) when the bytes are not a font the library can open.
  static std::shared_ptr<Font> FromBytes(std::string name, std::vector<unsigned char> ttf);
  static std::shared_ptr<Font> FromFile(const std::string& path);
  // The UI font: the content's "ui" font (from the "font" bundle, or font/ui.ttf loose in the raw
  // files folder), else DejaVu Sans Bold from the system. Null only when none opens (an error
  // is logged once). Main thread.
  static std::shared_ptr<Font> Default();
  // Replaces the UI font (for example with the one read from a bundle); null goes back to looking.
  static void SetDefault(std::shared_ptr<Font> font);

  Font(std::string name, std::vector<unsigned char> ttf);
  ~Font() override;

  Metrics GetMetrics(int pixelSize, int style = 0);
  // Advance width of the text in pixels.
  int MeasureWidth(std::string_view utf8, int pixelSize, int style = 0);
  // The text in `color` (alpha ignored: tint the drawing for that), optionally ringed by an
  // outline `outlineWidth` pixels wide; the texture then has that much padding on each side.
  // Null for empty text.
  std::shared_ptr<Texture> RenderText(std::string_view utf8, int pixelSize, int style, Color color,
                                      Color outlineColor = Color::Clear(), int outlineWidth = 0);

  size_t cachedTextCount() const;
  size_t cachedTextBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
