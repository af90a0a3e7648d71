#pragma once
#include <string>

#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// The skeletal animation of the bundle "spine": "fruit", a kiwi that hops on its shadow. One
// texture holds both parts; the skeleton cuts them from it and moves them by keyframes.
//   fruit.png                 the texture (the fruit, then its shadow)
//   fruit_SkeletonData.json   parts "shadow" and "body"; animations "bounce" and "wobble"
//   fruit_Material.json       the texture and an untinted colour
// The format is the one Platform/Spine/README.md describes.
class SkeletonPainter {
 public:
  static constexpr const char* kName = "fruit";
  // Texture pixels: the fruit's square, then the shadow's strip beside it.
  static constexpr int kFruitSide = 128;
  static constexpr int kShadowWidth = 128;
  static constexpr int kShadowHeight = 32;

  // Writes the three files into `folder`.
  static bool Write(const std::string& folder, std::string& error);

  static Canvas PaintTexture();
  static std::string SkeletonJson();
  static std::string MaterialJson();
};

}  // namespace ContentGen
