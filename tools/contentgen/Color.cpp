/*
 * Colour arithmetic on straight RGBA: packed hex and HSV become channels, and colours are mixed,
 * shaded or turned in hue. Darker and HueShift take a colour apart with ToHsv, change the parts
 * and rebuild it with Hsv, while Lighter is a plain Mix with white.
 */
#include "tools/contentgen/Color.h"

#include <algorithm>
#include <cmath>

namespace ContentGen {

namespace {
double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

void ToHsv(const Color& c, double& h, double& s, double& v) {
  const double maxc = std::max({c.r, c.g, c.b});
  const double minc = std::min({c.r, c.g, c.b});
  v = maxc;
  const double delta = maxc - minc;
  s = maxc > 0 ? delta / maxc : 0;
  // Greys have no hue, so 0 stands in, and returning here avoids dividing by a zero delta.
  if (delta <= 0) {
    h = 0;
    return;
  }
  // Adding 6 keeps the hue from going negative when blue exceeds green: (1, 0, 0.5) gives -0.5 + 6
  // = 5.5, so 330 degrees.
  if (maxc == c.r) {
    h = 60 * std::fmod((c.g - c.b) / delta + 6, 6.0);
  } else if (maxc == c.g) {
    h = 60 * ((c.b - c.r) / delta + 2);
  } else {
    h = 60 * ((c.r - c.g) / delta + 4);
  }
}
}  // namespace

Color Color::Hex(uint32_t rgb, double alpha) {
  return Color(((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

Color Color::Hsv(double hue, double saturation, double value, double alpha) {
  // The second fmod wraps negative hues, which Darker and HueShift can pass in: -30 becomes 330,
  // then sector 5.5.
  const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
  const double c = value * saturation;
  const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  const double m = value - c;
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return Color(r + m, g + m, b + m, alpha);
}

Color Color::Mix(const Color& o, double t) const {
  return Color(r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t);
}

Color Color::Lighter(double t) const { return Mix(Color(1, 1, 1, a), t); }

Color Color::Darker(double t) const {
  double h, s, v;
  ToHsv(*this, h, s, v);
  // Shadows get deeper and a little more saturated, and drift slightly towards blue-purple.
  const double shift = (h > 60 && h < 240) ? 8 * t : -8 * t;
  // With t = 0.5 a saturation of 0.4 rises to 0.475 and the value drops to 0.6 of itself.
  Color c = Hsv(h + shift, Clamp01(s + (1 - s) * 0.25 * t), v * (1 - 0.8 * t), a);
  return c;
}

Color Color::WithAlpha(double alpha) const { return Color(r, g, b, alpha); }

Color Color::HueShift(double degrees) const {
  double h, s, v;
  ToHsv(*this, h, s, v);
  return Hsv(h + degrees, s, v, a);
}

double Color::Luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

}  // namespace ContentGen
