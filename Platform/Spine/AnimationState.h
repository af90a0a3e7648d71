#pragma once
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Platform/Spine/SkeletonData.h"
#include "Platform/Spine/TrackEntry.h"

namespace Platform {

// Plays animations of one skeleton on numbered tracks (later tracks apply over earlier ones).
// Setting an animation on a track replaces what the track played; the empty animation holds the
// setup pose. A Complete event goes out each time an animation reaches its end: every loop of a
// looping one, once for one that does not loop (which then holds its last pose). The empty
// animation never completes. Listeners may add or remove listeners, or set animations, while
// they are told.
class AnimationState {
 public:
  using CompleteListener = std::function<void(TrackEntry& entry)>;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Plays the animation of that name on `track` from its start; null (and an error logged, the
  // track unchanged) when the skeleton has no such animation.
  TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
  // Puts the empty animation on `track`. Mixing is not modelled: the setup pose comes at once,
  // whatever `mixDuration`.
  TrackEntry* SetEmptyAnimation(int track, float mixDuration);
  // Stops every track, or one; nothing plays there afterwards.
  void ClearTracks();
  void ClearTrack(int track);
  // What `track` plays, or null.
  TrackEntry* GetCurrent(int track) const;

  // Adds a Complete listener; the returned number removes it.
  int AddCompleteListener(CompleteListener listener);
  void RemoveCompleteListener(int id);
  int completeListenerCount() const;

  // Advances every track by `seconds`, sending Complete events as ends are reached.
  void Update(float seconds);

  // A part's pose: setup values with the tracks' animations applied.
  struct PartPose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    float alpha = 1;
  };
  // Poses every part of the skeleton into `poses` (resized to the part count).
  void Apply(std::vector<PartPose>& poses) const;

  const SkeletonData& data() const { return *data_; }

 private:
  struct Listener {
    int id = 0;
    CompleteListener call;
  };

  std::shared_ptr<TrackEntry>& Slot(int track);
  void SendComplete(const std::shared_ptr<TrackEntry>& entry);

  std::shared_ptr<const SkeletonData> data_;
  // One entry per track index; null where nothing plays.
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace Platform
