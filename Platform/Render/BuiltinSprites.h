#pragma once
#include <memory>

#include "Platform/Render/Sprite.h"

namespace Platform {

// Sprites drawn in code, for placeholders and plain shapes: always there, no content needed.
class BuiltinSprites {
 public:
  // A small white square: an Image with it (or with no sprite) is a flat colour.
  static std::shared_ptr<Sprite> White();
  // A smooth white disc, 128 pixels across.
  static std::shared_ptr<Sprite> Circle();
  // A white rounded rectangle with a 9-slice border, for buttons and frames (draw it sliced).
  static std::shared_ptr<Sprite> RoundedRect();
};

}  // namespace Platform
