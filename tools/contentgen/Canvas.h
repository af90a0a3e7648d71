#pragma once
#include <cairo.h>

#include <string>

namespace ContentGen {

// A transparent ARGB image with its own Cairo context; the unit every painter draws into.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  cairo_t* Cr() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }

  // Draws `source` with its top-left corner at (x, y), scaled uniformly, with bilinear filtering.
  void Blit(const Canvas& source, double x, double y, double scale = 1.0, double alpha = 1.0) const;
  // A copy scaled to the given size.
  Canvas Scaled(int width, int height) const;

 private:
  void Release();

  int width_ = 0;
  int height_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
};

}  // namespace ContentGen
