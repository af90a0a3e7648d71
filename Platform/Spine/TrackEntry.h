#pragma once
#include <string>

#include "Platform/Spine/SkeletonData.h"

namespace Platform {

// What one track of an AnimationState plays: an animation (or the empty animation, which holds
// the setup pose), whether it loops, and how far it has got.
struct TrackEntry {
  int trackIndex = 0;
  // Null for the empty animation.
  const SkeletonData::Animation* animation = nullptr;
  bool loop = false;
  // Seconds since the entry was set.
  float trackTime = 0;

  bool isEmpty() const { return animation == nullptr; }
  const std::string& animationName() const {
    static const std::string empty = "<empty>";
    return animation ? animation->name : empty;
  }
};

}  // namespace Platform
