/*
 * Owns a Cairo image surface and its drawing context as a pair, and copies one canvas into another
 * at a chosen size. Ownership passes on by move, which leaves the source with null handles, so it
 * must not be drawn with afterwards.
 */
#include "tools/contentgen/Canvas.h"

#include <utility>

namespace ContentGen {

// cr_ is created from surface_, so surface_ has to stay declared before cr_ in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() { Release(); }

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
  // Without this check, a self-move would release the handles it is about to take.
  if (this != &other) {
    Release();
    width_ = other.width_;
    height_ = other.height_;
    surface_ = std::exchange(other.surface_, nullptr);
    cr_ = std::exchange(other.cr_, nullptr);
  }
  return *this;
}

// Accepts null handles, as left by a move, and clears them so that a second call does nothing.
void Canvas::Release() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

void Canvas::Blit(const Canvas& source, double x, double y, double scale, double alpha) const {
  cairo_surface_flush(source.surface_);
  cairo_save(cr_);
  // Translating before scaling keeps x and y in the target's own units, unaffected by scale.
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, scale, scale);
  cairo_set_source_surface(cr_, source.surface_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr_), scale < 1.0 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
  cairo_rectangle(cr_, 0, 0, source.width_, source.height_);
  cairo_clip(cr_);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

// Each axis has its own factor, so the proportions may change: 800 x 600 to 400 x 150 scales by
// 0.5 and 0.25. This canvas must not have a zero width or height, as both are divisors.
Canvas Canvas::Scaled(int width, int height) const {
  Canvas out(width, height);
  cairo_surface_flush(surface_);
  cairo_save(out.cr_);
  cairo_scale(out.cr_, static_cast<double>(width) / width_, static_cast<double>(height) / height_);
  cairo_set_source_surface(out.cr_, surface_, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(out.cr_), CAIRO_FILTER_GOOD);
  // Samples past the border repeat the edge pixels; otherwise they would blend with transparency
  // and fade the edges.
  cairo_pattern_set_extend(cairo_get_source(out.cr_), CAIRO_EXTEND_PAD);
  cairo_paint(out.cr_);
  cairo_restore(out.cr_);
  return out;
}

}  // namespace ContentGen
