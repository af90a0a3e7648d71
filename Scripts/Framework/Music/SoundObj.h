#pragma once
#include <functional>
#include <memory>

#include "Platform/Core/Component.h"
#include "Platform/Core/Routine.h"
#include "Platform/Core/WeakRef.h"

namespace Platform {
class AudioClip;
class AudioSource;
}  // namespace Platform

// A pooled effect player: plays one clip on its object's audio player and, when asked to
// recycle, parks the object back in its pool once the clip's length has passed in game time.
class SoundObj : public Platform::Component {
 public:
  void Awake() override;
  void Init(std::shared_ptr<Platform::AudioClip> clip, float soundValue, bool isRecycle = true, bool isLoop = false,
            std::function<void()> complete = nullptr);

  bool WantsFrameCalls() const override { return false; }

  // The object's own audio player, found when the object is created.
  Platform::WeakRef<Platform::AudioSource> audioSource;

 private:
  Platform::Routine Recycle(float seconds);
  void Finish();

  std::function<void()> completeAction;
  Platform::RoutineHandle playRoutine;
};
