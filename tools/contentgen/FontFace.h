#pragma once
#include <cairo.h>

#include <string>

namespace ContentGen {

// A TrueType font read straight from its file with FreeType, so lettering never depends on the
// fonts configured on the machine.
class FontFace {
 public:
  explicit FontFace(const std::string& path);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool Ok() const { return face_ != nullptr; }
  // Selects the font at `size` on `cr` with fixed, hinting-free rendering options.
  void Use(cairo_t* cr, double size) const;
  // Adds `text` as a path, centred on x with its baseline at y.
  void TextPath(cairo_t* cr, const std::string& text, double x, double y, double size) const;
  double TextWidth(cairo_t* cr, const std::string& text, double size) const;

 private:
  cairo_font_face_t* face_ = nullptr;
};

}  // namespace ContentGen
