/*
 * Plays animations on numbered tracks and turns them into one pose per part. SetAnimation and
 * SetEmptyAnimation put a fresh entry on a track, Update moves the entries' time on and tells the
 * listeners of ends reached, and Apply samples the keys at that time. Apply changes nothing in the
 * state, so it may run any number of times between updates. Listeners run inside Update and may
 * change the tracks and the listener list, so the loops there index and recheck instead of holding
 * iterators.
 */
#include "Platform/Spine/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Log.h"

namespace Platform {
namespace {

// The keys' value at `time`: straight lines between keys, the end keys held beyond them.
void Sample(const std::vector<SkeletonData::Key>& keys, float time, float& a, float& b) {
  // `keys` must not be empty, as its first and last keys are read unchecked; Apply tests each list
  // first.
  if (time <= keys.front().time) {
    a = keys.front().a;
    b = keys.front().b;
    return;
  }
  for (size_t i = 1; i < keys.size(); ++i) {
    const SkeletonData::Key& k0 = keys[i - 1];
    const SkeletonData::Key& k1 = keys[i];
    // Stops at the first key not before `time`. With keys (0, 0) and (0.25, 30), time 0.1 gives t
    // = 0.4 and the value 12. Two keys at the same time make a jump: the earlier holds at that
    // moment, the later just after it.
    if (time > k1.time) continue;
    const float span = k1.time - k0.time;
    const float t = span > 0 ? (time - k0.time) / span : 1;
    a = k0.a + (k1.a - k0.a) * t;
    b = k0.b + (k1.b - k0.b) * t;
    return;
  }
  a = keys.back().a;
  b = keys.back().b;
}

// Where in its animation an entry stands: looping entries wrap, others stop at the end.
float AnimationTime(const TrackEntry& entry) {
  const float duration = entry.animation->duration;
  // Returned early because fmod by zero would give NaN.
  if (duration <= 0) return 0;
  // A duration of 2 and a track time of 5 give 1. Exactly at an end this wraps to 0, so a loop
  // shows its start there.
  if (entry.loop) return std::fmod(entry.trackTime, duration);
  return std::min(entry.trackTime, duration);
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Grows the list up to `track`, leaving null entries between; a negative number means track 0.
// Growing moves the elements, so the reference must be used at once.
std::shared_ptr<TrackEntry>& AnimationState::Slot(int track) {
  const size_t index = static_cast<size_t>(std::max(track, 0));
  if (tracks_.size() <= index) tracks_.resize(index + 1);
  return tracks_[index];
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  const SkeletonData::Animation* animation = data_->FindAnimation(animationName);
  if (!animation) {
    Log::Error("Skeleton '" + data_->name() + "' has no animation '" + std::string(animationName) + "'");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->trackIndex = track;
  // Points into the skeleton data, which `data_` keeps alive as long as this state.
  entry->animation = animation;
  entry->loop = loop;
  // A new entry instead of a reset old one: Update compares entries by identity to notice a
  // replacement.
  Slot(track) = entry;
  return entry.get();
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  (void)mixDuration;
  auto entry = std::make_shared<TrackEntry>();
  // `animation` stays null, which marks the entry as empty: Update and Apply both pass over it.
  entry->trackIndex = track;
  Slot(track) = entry;
  return entry.get();
}

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::ClearTrack(int track) {
  if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) tracks_[static_cast<size_t>(track)].reset();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(track)].get();
}

int AnimationState::AddCompleteListener(CompleteListener listener) {
  // Numbers only count up, so a removed listener's number does not come to mean a later one.
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void AnimationState::RemoveCompleteListener(int id) {
  // Only emptied here, so a removal while listeners are being told leaves the list in place.
  for (Listener& listener : listeners_)
    if (listener.id == id) listener.call = nullptr;
}

int AnimationState::completeListenerCount() const {
  return static_cast<int>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.call != nullptr; }));
}

void AnimationState::SendComplete(const std::shared_ptr<TrackEntry>& entry) {
  // Listeners added meanwhile hear the next event, not this one.
  const size_t count = listeners_.size();
  // The second bound keeps the index inside the list should it shrink during a call.
  for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
    if (!listeners_[i].call) continue;
    const CompleteListener call = listeners_[i].call;  // the list may grow under it
    call(*entry);
  }
  // Emptied listeners are dropped only after the loop, since erasing within it would shift the
  // ones still to be told.
  std::erase_if(listeners_, [](const Listener& l) { return l.call == nullptr; });
}

void AnimationState::Update(float seconds) {
  if (seconds <= 0) return;
  // The size is read anew on each pass, as a listener may add or clear tracks.
  for (size_t track = 0; track < tracks_.size(); ++track) {
    // Held here: a listener may replace the track's entry.
    const std::shared_ptr<TrackEntry> entry = tracks_[track];
    if (!entry || entry->isEmpty()) continue;
    const float before = entry->trackTime;
    entry->trackTime += seconds;
    const float duration = entry->animation->duration;
    int ends = 0;
    if (duration <= 0) {
      // With no length, the animation completes once, on the first update, even if it loops.
      ends = before == 0 ? 1 : 0;
    } else if (entry->loop) {
      // Counts the loop ends crossed in this step: with duration 0.5, going from 0.4 to 1.1 gives
      // 2 - 0 = 2 events. This relies on `trackTime` never being wrapped.
      ends =
          static_cast<int>(std::floor(entry->trackTime / duration)) - static_cast<int>(std::floor(before / duration));
    } else {
      // True only in the step that crosses the end, so later updates send nothing more.
      ends = before < duration && entry->trackTime >= duration ? 1 : 0;
    }
    // Stops sending the remaining ends once a listener has replaced or cleared this entry.
    for (int i = 0; i < ends && tracks_.size() > track && tracks_[track] == entry; ++i) SendComplete(entry);
  }
}

void AnimationState::Apply(std::vector<PartPose>& poses) const {
  const auto& parts = data_->parts();
  // Starts from the setup pose on each call, so offsets do not pile up from frame to frame.
  poses.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i)
    poses[i] = {parts[i].position, parts[i].rotation, parts[i].scale, parts[i].alpha};
  for (const auto& entry : tracks_) {
    if (!entry || entry->isEmpty()) continue;
    const float time = AnimationTime(*entry);
    for (const SkeletonData::Timeline& timeline : entry->animation->timelines) {
      PartPose& pose = poses[static_cast<size_t>(timeline.part)];
      const SkeletonData::Part& setup = parts[static_cast<size_t>(timeline.part)];
      float a = 0, b = 0;
      if (!timeline.position.empty()) {
        Sample(timeline.position, time, a, b);
        // Built on the setup value, not on `pose`, so a later track replaces an earlier one
        // channel by channel. For rotation, setup 10 with keys of 20 and then 5 ends at 15, not
        // 35.
        pose.position = setup.position + Vector2{a, b};
      }
      if (!timeline.rotation.empty()) {
        Sample(timeline.rotation, time, a, b);
        pose.rotation = setup.rotation + a;
      }
      if (!timeline.scale.empty()) {
        Sample(timeline.scale, time, a, b);
        pose.scale = {setup.scale.x * a, setup.scale.y * b};
      }
      if (!timeline.alpha.empty()) {
        Sample(timeline.alpha, time, a, b);
        pose.alpha = setup.alpha * a;
      }
    }
  }
}

}  // namespace Platform
