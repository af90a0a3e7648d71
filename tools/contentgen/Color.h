#pragma once
#include <cstdint>

namespace ContentGen {

// A straight (not premultiplied) RGBA colour, each channel 0..1.
class Color {
 public:
  double r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(double red, double green, double blue, double alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  // From 0xRRGGBB.
  static Color Hex(uint32_t rgb, double alpha = 1);
  // Hue in degrees, saturation and value 0..1.
  static Color Hsv(double hue, double saturation, double value, double alpha = 1);

  Color Mix(const Color& other, double t) const;
  // Towards white by t (0..1).
  Color Lighter(double t) const;
  // Towards a deeper, slightly more saturated shade by t (0..1), the way shadows look on paint.
  Color Darker(double t) const;
  Color WithAlpha(double alpha) const;
  // Rotates the hue by degrees, keeping saturation and value.
  Color HueShift(double degrees) const;
  double Luma() const;
};

}  // namespace ContentGen
