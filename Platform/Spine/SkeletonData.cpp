/*
 * Reads a skeleton from JSON text and checks it, so that playing and drawing can index parts
 * without checks. FromJson reads the parts first, noting each name's index, then the animations,
 * whose part names are resolved through those indices. The first problem found is logged and ends
 * the read with null, so no half-read skeleton gets out. RegisterAssetType hooks the same reader
 * up to the asset types.
 */
#include "Platform/Spine/SkeletonData.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {

using nlohmann::json;

// A number array of at least `n` entries, as floats; false when it is not one.
bool Numbers(const json& value, size_t n, float* out) {
  // Extra entries are ignored. On failure `out` may be partly written, so callers must not use it
  // then.
  if (!value.is_array() || value.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<float>();
  }
  return true;
}

bool ReadVector(const json& object, const char* key, Vector2& out) {
  // A missing key counts as success and leaves the caller's default in place; only a value of the
  // wrong kind fails. ReadFloat keeps the same rule.
  if (!object.contains(key)) return true;
  float v[2];
  if (!Numbers(object[key], 2, v)) return false;
  out = {v[0], v[1]};
  return true;
}

bool ReadFloat(const json& object, const char* key, float& out) {
  if (!object.contains(key)) return true;
  if (!object[key].is_number()) return false;
  out = object[key].get<float>();
  return true;
}

// Keys of one channel: [[time, a(, b)], ...] in time order.
bool ReadKeys(const json& channel, size_t values, std::vector<SkeletonData::Key>& out, float& lastTime) {
  if (!channel.is_array()) return false;
  for (const json& entry : channel) {
    // A channel with a single value leaves `b` at 0.
    float v[3] = {0, 0, 0};
    if (!Numbers(entry, 1 + values, v)) return false;
    // Equal times are allowed and make a jump; a step back in time is refused, as sampling walks
    // the keys in order.
    if (!out.empty() && v[0] < out.back().time) return false;
    out.push_back({v[0], v[1], v[2]});
    // Shared by all channels of one animation, so it ends as the latest key time of them all.
    lastTime = std::max(lastTime, v[0]);
  }
  return true;
}

}  // namespace

// Checks nothing itself: whoever calls it directly must keep parents before their children and the
// timelines' part indices in range, as FromJson does.
SkeletonData::SkeletonData(std::string name, std::vector<Part> parts,
                           std::map<std::string, Animation, std::less<>> animations)
    : Asset(std::move(name)), parts_(std::move(parts)), animations_(std::move(animations)) {}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
  // The map's transparent `std::less<>` lets a string_view be looked up without building a string.
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : &it->second;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(std::string name, std::string_view text) {
  // The last argument turns exceptions off: bad text gives a discarded value, which fails the
  // is_object test below.
  const json root = json::parse(text, nullptr, false);
  // Holds `name` by reference, so `name` may be moved from only after the last possible failure.
  auto fail = [&name](const std::string& why) {
    Log::Error("Skeleton '" + name + "': " + why);
    return std::shared_ptr<SkeletonData>();
  };
  if (!root.is_object() || !root.contains("parts") || !root["parts"].is_array())
    return fail("not a skeleton (a JSON object with \"parts\")");

  std::vector<Part> parts;
  std::map<std::string, int, std::less<>> index;
  for (const json& entry : root["parts"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
      return fail("a part without a name");
    Part part;
    part.name = entry["name"].get<std::string>();
    // Parents and animations refer to parts by name, so a name must mean one part.
    if (index.contains(part.name)) return fail("two parts named '" + part.name + "'");
    if (entry.contains("parent")) {
      if (!entry["parent"].is_string()) return fail(part.name + ": the parent is not a name");
      const std::string parent = entry["parent"].get<std::string>();
      // An empty parent name means the same as none: the index stays -1.
      if (!parent.empty()) {
        auto it = index.find(parent);
        // Only parts already read are in `index`, which rules out cycles and lets a single pass in
        // list order place each parent before its children.
        if (it == index.end()) return fail(part.name + ": the parent '" + parent + "' is not an earlier part");
        part.parent = it->second;
      }
    }
    // Left unset here; it is read below only when the part has a region, which has then been
    // checked.
    float region[4];
    float color[4] = {1, 1, 1, 1};
    const bool good =
        (!entry.contains("region") || Numbers(entry["region"], 4, region)) && ReadVector(entry, "size", part.size) &&
        ReadVector(entry, "position", part.position) && ReadFloat(entry, "rotation", part.rotation) &&
        ReadVector(entry, "scale", part.scale) && ReadFloat(entry, "alpha", part.alpha) &&
        (!entry.contains("color") || Numbers(entry["color"], 3, color) || Numbers(entry["color"], 4, color));
    if (!good) return fail(part.name + ": a value of the wrong kind");
    if (entry.contains("region")) part.region = Rect(region[0], region[1], region[2], region[3]);
    if (entry.contains("color")) {
      // Three numbers leave alpha at its default: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
      Numbers(entry["color"], entry["color"].size() >= 4 ? 4 : 3, color);
      part.color = Color(color[0], color[1], color[2], color[3]);
    }
    // Must come before the push: the size is still the index this part will get, and its name has
    // not been moved away.
    index.emplace(part.name, static_cast<int>(parts.size()));
    parts.push_back(std::move(part));
  }

  std::map<std::string, Animation, std::less<>> animations;
  if (root.contains("animations")) {
    if (!root["animations"].is_object()) return fail("\"animations\" is not an object");
    for (const auto& [animationName, body] : root["animations"].items()) {
      if (!body.is_object()) return fail(animationName + ": not an object");
      Animation animation;
      animation.name = animationName;
      // Starts at 0, so an animation without keys gets duration 0.
      float lastTime = 0;
      if (body.contains("parts")) {
        if (!body["parts"].is_object()) return fail(animationName + ": \"parts\" is not an object");
        for (const auto& [partName, channels] : body["parts"].items()) {
          auto it = index.find(partName);
          // An unknown part fails the whole skeleton, as the timeline would have no index to pose.
          if (it == index.end()) return fail(animationName + ": no part named '" + partName + "'");
          if (!channels.is_object()) return fail(animationName + "/" + partName + ": not an object");
          Timeline timeline;
          timeline.part = it->second;
          const bool good =
              (!channels.contains("position") || ReadKeys(channels["position"], 2, timeline.position, lastTime)) &&
              (!channels.contains("rotation") || ReadKeys(channels["rotation"], 1, timeline.rotation, lastTime)) &&
              (!channels.contains("scale") || ReadKeys(channels["scale"], 2, timeline.scale, lastTime)) &&
              (!channels.contains("alpha") || ReadKeys(channels["alpha"], 1, timeline.alpha, lastTime));
          if (!good) return fail(animationName + "/" + partName + ": keys must be [time, values...] in time order");
          animation.timelines.push_back(std::move(timeline));
        }
      }
      animation.duration = lastTime;
      if (body.contains("duration")) {
        if (!body["duration"].is_number() || body["duration"].get<float>() < 0)
          return fail(animationName + ": the duration is not a number of seconds");
        // Replaces the last key's time, whether shorter or longer. With keys up to 0.5 and a
        // duration of 0.8, the last key's values hold for the remaining 0.3 seconds; keys beyond a
        // shorter duration are not reached.
        animation.duration = body["duration"].get<float>();
      }
      animations.emplace(animationName, std::move(animation));
    }
  }
  // Nothing can call `fail` from here on, so `name` may be moved.
  return std::make_shared<SkeletonData>(std::move(name), std::move(parts), std::move(animations));
}

void SkeletonData::RegisterAssetType() {
  static std::once_flag once;
  std::call_once(once, [] {
    AssetTypeRegistry::Register<SkeletonData>({"json"}, [](const AssetData& data) {
      // The text is viewed in place, not copied; it has to last only for the duration of this
      // call.
      return FromJson(data.name, std::string_view(reinterpret_cast<const char*>(data.bytes.data()), data.bytes.size()));
    });
  });
}

}  // namespace Platform
