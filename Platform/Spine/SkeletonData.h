#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Asset.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Render/Color.h"
#include "Platform/Render/Rect.h"

namespace Platform {

// A skeleton for the stand-in of skeletal animation: named parts (a picture each, cut from the
// material's texture, placed under an optional parent part) and named animations that move,
// turn, scale and fade parts over time by keyframes. Read from JSON (Platform/Spine/README.md):
//   {"parts": [{"name": "body", "region": [0, 0, 128, 128], "size": [200, 200]},
//              {"name": "hat", "parent": "body", "position": [0, 90], "region": [128, 0, 64, 64]}],
//    "animations": {"bounce": {"parts": {"body": {"position": [[0, 0, 0], [0.25, 0, 30], [0.5, 0, 0]]}}}}}
class SkeletonData : public Asset {
 public:
  // A part in its setup pose; animations add to position and rotation and multiply scale and alpha.
  struct Part {
    std::string name;
    // Index of the parent part (always an earlier one), or -1.
    int parent = -1;
    // Texture pixels, from the top left; empty: the whole texture.
    Rect region;
    // Drawn size in the element's units, centred on the part's position.
    Vector2 size{100, 100};
    Vector2 position;
    // Degrees, counter-clockwise.
    float rotation = 0;
    Vector2 scale{1, 1};
    float alpha = 1;
    Color color = Color::White();
  };
  // A keyframe: time in seconds and up to two values (x and y, or one angle, or one alpha).
  struct Key {
    float time = 0;
    float a = 0;
    float b = 0;
  };
  // What an animation does to one part; empty lists leave that value alone.
  struct Timeline {
    int part = 0;
    std::vector<Key> position;
    std::vector<Key> rotation;
    std::vector<Key> scale;
    std::vector<Key> alpha;
  };
  struct Animation {
    std::string name;
    // Seconds; the last key's time unless the JSON gives one.
    float duration = 0;
    std::vector<Timeline> timelines;
  };

  SkeletonData(std::string name, std::vector<Part> parts, std::map<std::string, Animation, std::less<>> animations);

  // Reads the JSON above; null, with the problem logged, when it is not a skeleton.
  static std::shared_ptr<SkeletonData> FromJson(std::string name, std::string_view json);
  // Bundles read ".json" entries as skeletons when asked for this type. Later calls do nothing.
  static void RegisterAssetType();

  const std::vector<Part>& parts() const { return parts_; }
  // The animation of that name, or null.
  const Animation* FindAnimation(std::string_view name) const;
  const std::map<std::string, Animation, std::less<>>& animations() const { return animations_; }

 private:
  std::vector<Part> parts_;
  std::map<std::string, Animation, std::less<>> animations_;
};

}  // namespace Platform
