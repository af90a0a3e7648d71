/*
 * Opens a font file with FreeType, wraps it as a Cairo font face and uses that to outline and
 * measure text. Construction leaves face_ null on failure, so Ok() has to be checked before a text
 * call. Both text methods go through Use(), whose font, size and options stay set on the context
 * afterwards.
 */
#include "tools/contentgen/FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace ContentGen {

namespace {
cairo_user_data_key_t kFreeTypeKey;

// FreeType's library and face, released only when Cairo lets go of the font face (its caches may
// hold it after we do).
struct FreeTypeHandles {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

void ReleaseHandles(void* data) {
  auto* handles = static_cast<FreeTypeHandles*>(data);
  if (handles->face) FT_Done_Face(handles->face);
  if (handles->library) FT_Done_FreeType(handles->library);
  delete handles;
}
}  // namespace

FontFace::FontFace(const std::string& path) {
  auto* handles = new FreeTypeHandles;
  if (FT_Init_FreeType(&handles->library) != 0 || FT_New_Face(handles->library, path.c_str(), 0, &handles->face) != 0) {
    ReleaseHandles(handles);
    return;
  }
  face_ = cairo_ft_font_face_create_for_ft_face(handles->face, FT_LOAD_NO_HINTING);
  // Success hands the handles to Cairo, which calls ReleaseHandles when the last reference to the
  // face goes, perhaps after the destructor. On failure the Cairo face is dropped first, because
  // it still refers to the FreeType one.
  if (cairo_font_face_set_user_data(face_, &kFreeTypeKey, handles, ReleaseHandles) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face_);
    face_ = nullptr;
    ReleaseHandles(handles);
  }
}

FontFace::~FontFace() {
  if (face_) cairo_font_face_destroy(face_);
}

void FontFace::Use(cairo_t* cr, double size) const {
  cairo_set_font_face(cr, face_);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void FontFace::TextPath(cairo_t* cr, const std::string& text, double x, double y, double size) const {
  Use(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centres by advance, not by ink: an advance of 80 at x = 100 starts at 60.
  cairo_move_to(cr, x - ext.x_advance / 2, y);
  cairo_text_path(cr, text.c_str());
}

double FontFace::TextWidth(cairo_t* cr, const std::string& text, double size) const {
  Use(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  return ext.x_advance;
}

}  // namespace ContentGen
