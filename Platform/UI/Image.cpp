/*
 * Turns a sprite, or a flat colour, into quads and triangles for the draw context. Draw works out
 * the area from the rectangle and the sprite's shape, then picks one of three builders by type.
 * Geometry is built in the rectangle's local space with y up, while v runs down from the top of
 * the texture, so each builder pairs low y with vBottom. The pixel map handed over with the
 * geometry carries the object's placement.
 */
#include "Platform/UI/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Platform/Core/FieldTable.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/DrawContext.h"
#include "Platform/UI/RectTransform.h"

FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::Image::Type, "Image.Type", "Simple", "Sliced", "Filled");
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::Image::FillMethod, "Image.FillMethod", "Horizontal", "Vertical",
                                 "Radial360");

namespace Platform {
namespace {

struct Uv {
  float u0 = 0;
  float vTop = 0;
  float u1 = 1;
  float vBottom = 1;
};

Uv UvOf(const Sprite* sprite) {
  if (!sprite) return {};
  return {sprite->uMin(), sprite->vTop(), sprite->uMax(), sprite->vBottom()};
}

std::shared_ptr<const Texture> TextureOf(const Sprite* sprite) {
  return sprite ? std::shared_ptr<const Texture>(sprite->texture()) : nullptr;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rect = rectTransform();
  if (!rect || !sprite_) return;
  // At 100 pixels per unit one texture pixel covers one canvas unit; at 50 it covers two.
  const float unitsPerPixel = Canvas::kCanvasUnitsPerWorldUnit / sprite_->pixelsPerUnit();
  // Equal anchors span nothing of the parent, so the size delta set next is the whole size.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta({sprite_->rect().width * unitsPerPixel, sprite_->rect().height * unitsPerPixel});
}

// Needs a RectTransform; Draw checks for one before calling.
Rect Image::DrawnRect() const {
  Rect area = rectTransform()->rect();
  // The height checks also keep both ratios below from dividing by zero.
  if (!preserveAspect || !sprite_ || type == Type::Sliced || sprite_->rect().height <= 0 || area.height <= 0)
    return area;
  const float spriteRatio = sprite_->rect().width / sprite_->rect().height;
  const float rectRatio = area.width / area.height;
  const Vector2 pivot = rectTransform()->pivot();
  if (rectRatio > spriteRatio) {
    const float width = area.height * spriteRatio;
    // Sharing out the spare width by the pivot keeps the pivot point in place. A square sprite in
    // a 200 x 100 rectangle gets width 100, and with pivot 0.5 its left edge moves in by 50.
    area.x += (area.width - width) * pivot.x;
    area.width = width;
  } else {
    const float height = area.width / spriteRatio;
    area.y += (area.height - height) * pivot.y;
    area.height = height;
  }
  return area;
}

void Image::Draw(DrawContext& context) {
  if (!rectTransform()) return;
  const Rect area = DrawnRect();
  if (area.width <= 0 || area.height <= 0) return;
  // A sliced image without a sprite or without any border has nothing to slice and is drawn as a
  // simple one.
  if (type == Type::Sliced && sprite_ && sprite_->border().any()) {
    DrawSliced(context, area);
  } else if (type == Type::Filled) {
    DrawFilled(context, area);
  } else {
    DrawSimple(context, area);
  }
}

void Image::DrawSimple(DrawContext& context, const Rect& area) {
  const Uv uv = UvOf(sprite_.get());
  context.AddQuad(TextureOf(sprite_.get()), context.PixelMap(*transform()), area, uv.u0, uv.vTop, uv.u1, uv.vBottom,
                  color_);
}

// Builds a 4 x 4 grid of points whose outer cells keep the border's size while the middle ones
// stretch. Draw guarantees that sprite_ is set.
void Image::DrawSliced(DrawContext& context, const Rect& area) {
  const Sprite& s = *sprite_;
  const Sprite::Border b = s.border();
  // The floor of 0.01 keeps a zero or negative multiplier from dividing by zero or flipping the
  // borders.
  const float unitsPerPixel =
      Canvas::kCanvasUnitsPerWorldUnit / s.pixelsPerUnit() / std::max(pixelsPerUnitMultiplier, 0.01f);
  float left = b.left * unitsPerPixel;
  float right = b.right * unitsPerPixel;
  float bottom = b.bottom * unitsPerPixel;
  float top = b.top * unitsPerPixel;
  // A rectangle smaller than its borders shrinks them in proportion.
  if (left + right > area.width && left + right > 0) {
    // Borders of 30 and 50 in a width of 40 give k = 0.5, so they become 15 and 25 and just meet.
    // The texture coordinates below still use the full border pixels, so the border art is
    // squeezed, not cropped.
    const float k = area.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > area.height && bottom + top > 0) {
    const float k = area.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {area.xMin(), area.xMin() + left, area.xMax() - right, area.xMax()};
  const float ys[4] = {area.yMin(), area.yMin() + bottom, area.yMax() - top, area.yMax()};
  const float tw = static_cast<float>(s.texture()->width());
  const float th = static_cast<float>(s.texture()->height());
  const Rect r = s.rect();
  const float us[4] = {r.xMin() / tw, (r.xMin() + b.left) / tw, (r.xMax() - b.right) / tw, r.xMax() / tw};
  // v from the top of the texture: the bottom row of the grid is the sprite's bottom.
  const float vs[4] = {r.yMax() / th, (r.yMax() - b.bottom) / th, (r.yMin() + b.top) / th, r.yMin() / th};

  std::array<Vector2, 16> points;
  std::array<Vector2, 16> uvs;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      points[static_cast<size_t>(y * 4 + x)] = {xs[x], ys[y]};
      uvs[static_cast<size_t>(y * 4 + x)] = {us[x], vs[y]};
    }
  // Nine cells of two triangles need 54 indices; without the centre n stops at 48 and only that
  // many are passed on.
  std::array<int, 54> indices{};
  size_t n = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      if (x == 1 && y == 1 && !fillCenter) continue;
      const int i = y * 4 + x;
      // With four points per row, i + 1 is the point to the right, i + 4 the one above and i + 5
      // the one diagonally opposite. Both triangles share that diagonal.
      for (int k : {i, i + 1, i + 5, i, i + 5, i + 4}) indices[n++] = k;
    }
  context.AddTriangles(s.texture(), context.PixelMap(*transform()), points, uvs,
                       std::span<const int>(indices.data(), n), color_);
}

void Image::DrawFilled(DrawContext& context, const Rect& area) {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const Uv uv = UvOf(sprite_.get());
  const auto texture = TextureOf(sprite_.get());
  const Affine2D map = context.PixelMap(*transform());
  // A straight fill shrinks the quad and its texture range together, so the sprite is cropped
  // rather than squashed.
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Rect part = area;
    Uv partUv = uv;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = area.width * amount;
      if (fillOrigin == Right) {
        // Filling from the right keeps the right edge fixed. With width 200, amount 0.25 and u
        // from 0 to 1, the part is the last 50 units and u0 becomes 0.75.
        part.x = area.xMax() - part.width;
        partUv.u0 = Lerp(uv.u1, uv.u0, amount);
      } else {
        partUv.u1 = Lerp(uv.u0, uv.u1, amount);
      }
    } else {
      part.height = area.height * amount;
      if (fillOrigin == Top) {
        part.y = area.yMax() - part.height;
        partUv.vBottom = Lerp(uv.vTop, uv.vBottom, amount);
      } else {
        partUv.vTop = Lerp(uv.vBottom, uv.vTop, amount);
      }
    }
    context.AddQuad(texture, map, part, partUv.u0, partUv.vTop, partUv.u1, partUv.vBottom, color_);
    return;
  }
  // Radial: a fan from the centre, sweeping from the origin side by amount * 360 degrees.
  constexpr float kPi = std::numbers::pi_v<float>;
  static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  // Clamped because fillOrigin is a plain int and would otherwise index outside the table.
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
  // Unit-square point where the ray at `angle` from the centre leaves the square.
  auto edge = [](float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Scales the ray until its larger component reaches 0.5, the distance from the centre to a
    // side. At 45 degrees both reach it, giving the corner (1, 1). Sine and cosine are never both
    // zero, so the division holds.
    const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return Vector2{0.5f + c * t, 0.5f + s * t};
  };
  // At most seven are used: the centre, the start, four corners and the end.
  std::array<Vector2, 8> unit;
  size_t count = 0;
  unit[count++] = {0.5f, 0.5f};
  unit[count++] = edge(start);
  // Corners passed on the way (at 45 + k * 90 degrees), in sweep order.
  const float direction = fillClockwise ? -1.0f : 1.0f;
  std::array<float, 4> offsets{};
  size_t corners = 0;
  for (int k = 0; k < 4; ++k) {
    // Angle from the start to this corner, measured along the sweep. From the bottom (-90 degrees)
    // clockwise, the corner at 45 degrees gives -135; fmod keeps the sign, so a full turn is added
    // to make 225.
    float offset = std::fmod((kPi / 4 + static_cast<float>(k) * kPi / 2 - start) * direction, 2 * kPi);
    if (offset < 0) offset += 2 * kPi;
    // A corner that coincides with the start or end is left out, as it would only add an empty
    // triangle.
    if (offset > 1e-4f && offset < std::fabs(sweep) - 1e-4f) offsets[corners++] = offset;
  }
  // Insertion sort, needed because the loop above finds corners by angle, not by sweep: clockwise
  // from the bottom the offsets come as 225, 135, 45, 315. Unsorted, the fan would fold over
  // itself.
  for (size_t i = 1; i < corners; ++i)
    for (size_t j = i; j > 0 && offsets[j - 1] > offsets[j]; --j) std::swap(offsets[j - 1], offsets[j]);
  for (size_t k = 0; k < corners; ++k) unit[count++] = edge(start + offsets[k] * direction);
  unit[count++] = edge(start + sweep);
  std::array<Vector2, 8> points;
  std::array<Vector2, 8> uvs;
  for (size_t i = 0; i < count; ++i) {
    points[i] = {area.x + unit[i].x * area.width, area.y + unit[i].y * area.height};
    uvs[i] = {Lerp(uv.u0, uv.u1, unit[i].x), Lerp(uv.vBottom, uv.vTop, unit[i].y)};
  }
  std::array<int, 18> indices{};
  size_t n = 0;
  // Each triangle joins the centre, point 0, to two neighbouring edge points. A quarter fill from
  // a side passes one corner, so it has four points and two triangles.
  for (size_t i = 1; i + 1 < count; ++i) {
    indices[n++] = 0;
    indices[n++] = static_cast<int>(i);
    indices[n++] = static_cast<int>(i + 1);
  }
  context.AddTriangles(texture, map, std::span<const Vector2>(points.data(), count),
                       std::span<const Vector2>(uvs.data(), count), std::span<const int>(indices.data(), n), color_);
}

const FieldTable& Image::Fields() {
  using I = Image;
  static const RecordFields<I> table = RecordFields<I>()
                                           .Base<Graphic>(Graphic::Fields())
                                           .Add("sprite", &I::sprite, &I::SetSprite)
                                           .Add("type", &I::type)
                                           .Add("fillMethod", &I::fillMethod)
                                           .Add("fillAmount", &I::fillAmount)
                                           .Add("fillClockwise", &I::fillClockwise)
                                           .Add("fillOrigin", &I::fillOrigin)
                                           .Add("preserveAspect", &I::preserveAspect)
                                           .Add("fillCenter", &I::fillCenter)
                                           .Add("pixelsPerUnitMultiplier", &I::pixelsPerUnitMultiplier);
  return table;
}

}  // namespace Platform
