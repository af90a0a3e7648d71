/*
 * Plays skeletal animations on a UI element and tells a caller when one completes. UpdateAnimation
 * swaps the skeleton and starts an animation, while the two PlayAnimation overloads keep the
 * current skeleton. The action to run is held in one field, so a newer one replaces the older.
 * Subscribe attaches a listener to the element's current animation state, and OnComplete detaches
 * it before running the action, so a further report needs another Subscribe.
 */
#include "Scripts/Game/Effects/SpineAnimationSys.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Spine/SkeletonData.h"
#include "Platform/Spine/SkeletonMaterial.h"
#include "Scripts/Framework/Res/ABResMgr.h"

void SpineAnimationSys::Awake() { skeletonGraphic = gameObject()->GetComponent<Platform::SkeletonGraphic>(); }

bool SpineAnimationSys::Usable() const { return IsAlive() && gameObject()->activeInHierarchy(); }

void SpineAnimationSys::UpdateAnimation(const std::string& spineName, const std::string& animationName,
                                        std::function<void()> action, bool isLoop) {
  if (!Usable() || spineName == curSpineName || !skeletonGraphic) return;
  curSpineName = spineName;
  complete = std::move(action);
  // Held weakly, so a load that arrives after the element is gone changes nothing.
  Platform::WeakRef<Platform::SkeletonGraphic> element = skeletonGraphic;
  // Synchronous loads of an open bundle arrive within the call; what is missing stays as it was.
  ABResMgr::Instance()->LoadResAsync<Platform::SkeletonData>(
      kBundle, spineName + "_SkeletonData",
      [element](std::shared_ptr<Platform::SkeletonData> data) {
        if (data && element) element->skeletonDataAsset = std::move(data);
      },
      true);
  ABResMgr::Instance()->LoadResAsync<Platform::SkeletonMaterial>(
      kBundle, spineName + "_Material",
      [element](std::shared_ptr<Platform::SkeletonMaterial> material) {
        if (material && element) element->material = std::move(material);
      },
      true);
  // Must follow the loads: the element is rebuilt from the assets assigned above.
  skeletonGraphic->Initialize(true);
  // The state listened to, if any, went with the old skeleton.
  listenerId_ = 0;
  // With both fields reset, Subscribe cannot take the new state for the old one and skip
  // listening.
  listenedState_ = nullptr;
  Platform::AnimationState* state = skeletonGraphic->animationState();
  if (!state) return;
  // With isLoop set, the action still runs after the first pass alone, since OnComplete removes
  // the listener.
  state->SetAnimation(0, animationName, isLoop);
  Subscribe();
}

void SpineAnimationSys::PlayAnimation(const std::string& animationName, bool isLoop) {
  if (!Usable() || animationName == curAnimationName) return;
  curAnimationName = animationName;
  Platform::AnimationState* state = skeletonGraphic ? skeletonGraphic->animationState() : nullptr;
  if (!state) return;
  // The second zero is the mix duration: the old animation is dropped without a fade before the
  // new one is set.
  state->SetEmptyAnimation(0, 0);
  state->SetAnimation(0, animationName, isLoop);
}

// Does not compare names, unlike the overload above, so the same animation can be replayed with a
// new action. Without an animation state the previous action stays, since the new one is stored
// after that check.
void SpineAnimationSys::PlayAnimation(const std::string& animationName, std::function<void()> action) {
  if (!Usable()) return;
  curAnimationName = animationName;
  Platform::AnimationState* state = skeletonGraphic ? skeletonGraphic->animationState() : nullptr;
  if (!state) return;
  complete = std::move(action);
  state->SetAnimation(0, animationName, false);
  Subscribe();
}

void SpineAnimationSys::StopAnimation() {
  Platform::SkeletonGraphic* element = skeletonGraphic.Get();
  if (!element) return;
  if (Platform::AnimationState* state = element->animationState()) {
    state->SetEmptyAnimation(0, 0);
    state->ClearTracks();
  }
}

void SpineAnimationSys::Subscribe() {
  Platform::AnimationState* state = skeletonGraphic ? skeletonGraphic->animationState() : nullptr;
  if (!state) return;
  // Listening twice would report one completion twice.
  if (listenerId_ != 0 && listenedState_ == state) return;
  Platform::WeakRef<SpineAnimationSys> self = this;
  listenedState_ = state;
  listenerId_ = state->AddCompleteListener([self](Platform::TrackEntry&) {
    if (SpineAnimationSys* sys = self.Get()) sys->OnComplete();
  });
}

void SpineAnimationSys::OnComplete() {
  // Unsubscribed first: the callback may play the next animation and listen again.
  if (Platform::SkeletonGraphic* element = skeletonGraphic.Get())
    if (Platform::AnimationState* state = element->animationState(); state && state == listenedState_)
      state->RemoveCompleteListener(listenerId_);
  listenerId_ = 0;
  listenedState_ = nullptr;
  // Runs a copy, because the action may assign `complete` through a new request and would
  // otherwise destroy itself while running.
  if (const std::function<void()> action = complete) action();
}

const Platform::FieldTable& SpineAnimationSys::Fields() {
  static const Platform::RecordFields<SpineAnimationSys> table;
  return table;
}
