/*
 * Runs the demonstration on two clocks started together: tweens move the hand and the waiting
 * fruit, while timers drop the fruits and switch the hints. StartDrop begins both, and the second
 * timer is created inside the first, so the guide ends 2 + 5 = 7 seconds after the start.
 * SetDropHeight has to come before StartDrop, because the hand's path is taken from the fruits'
 * positions at that moment.
 */
#include "Scripts/Game/Battle/Guide.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/Timer/TimerMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Effects/ParticleMgr.h"

const Platform::FieldTable& Guide::Fields() {
  static const Platform::RecordFields<Guide> table = Platform::RecordFields<Guide>()
                                                         .Add("bgImg", &Guide::bgImg)
                                                         .Add("newFruit1", &Guide::newFruit1)
                                                         .Add("newFruit2", &Guide::newFruit2)
                                                         .Add("guide1", &Guide::guide1)
                                                         .Add("guide2", &Guide::guide2)
                                                         .Add("hand", &Guide::hand);
  return table;
}

// A 1080 by 1920 screen has ratio 0.5625: 1 - 0.1125 / 0.175 * 0.1 gives about 0.936. The clamp
// holds ratios outside the range at 1 or 0.9.
float Guide::MapValue(float input) {
  const float value = 1 + (input - 0.45f) / 0.175f * -0.1f;
  return std::clamp(value, 0.9f, 1.0f);
}

void Guide::Awake() {
  const float ratio = static_cast<float>(Platform::Application::screenWidth()) /
                      static_cast<float>(Platform::Application::screenHeight());
  const float scale = MapValue(ratio);
  if (Platform::Image* image = bgImg.Get()) image->transform()->SetLocalScale({scale, scale, 1});
}

void Guide::SetDropHeight(float y) {
  // Only the height changes; a missing fruit is skipped.
  for (const Platform::WeakRef<FruitItem>& fruit : {newFruit1, newFruit2})
    if (FruitItem* item = fruit.Get()) {
      Platform::Vector3 at = item->transform()->position();
      at.y = y;
      item->transform()->SetPosition(at);
    }
}

namespace {

void Drop(const Platform::WeakRef<FruitItem>& fruit) {
  if (FruitItem* item = fruit.Get())
    if (Platform::Rigidbody2D* body = item->rig2D.Get()) body->SetGravityScale(Guide::kDropGravity);
}

}  // namespace

void Guide::PlayHand() {
  Platform::Image* finger = hand.Get();
  FruitItem* first = newFruit1.Get();
  FruitItem* second = newFruit2.Get();
  if (!finger || !first || !second) {
    // Without both fruits the hand has nothing to point at, so it is hidden; the drops and timers
    // still run.
    if (finger) finger->gameObject()->SetActive(false);
    return;
  }
  Platform::Transform* t = finger->transform();
  // Both points are copied now, since the first fruit starts falling as soon as StartDrop goes on.
  const Platform::Vector3 dropPoint = first->transform()->position();
  const Platform::Vector3 waiting = second->transform()->position();
  // It starts pressed on the first fruit, which drops as it lifts.
  t->SetPosition(dropPoint);
  t->SetLocalScale({kPressedScale, kPressedScale, 1});
  Platform::Tween::Scale(t, 1.0f, kLiftSeconds).SetEase(Platform::Ease::OutBack);
  // Delays count from this call, and the moves must not overlap on the one transform: reach 0.35
  // to 0.9 s, press 1.0 to 1.15, slide 1.2 to 1.8, lift at 2.0 with the second drop.
  Platform::Tween::Move(t, waiting, kReachSeconds).SetDelay(kReachAt).SetEase(Platform::Ease::InOutSine);
  Platform::Tween::Scale(t, kPressedScale, kLiftSeconds).SetDelay(kPressAt).SetEase(Platform::Ease::OutQuad);
  // Slid together: the fruit stays under the fingertip.
  const Platform::Vector3 over(dropPoint.x, waiting.y, waiting.z);
  Platform::Tween::Move(t, over, kSlideSeconds).SetDelay(kSlideAt).SetEase(Platform::Ease::InOutSine);
  Platform::Tween::Move(second->transform(), over, kSlideSeconds).SetDelay(kSlideAt).SetEase(Platform::Ease::InOutSine);
  const float dropAt = static_cast<float>(kFirstDropMs) / 1000;
  Platform::Tween::Scale(t, 1.0f, kLiftSeconds).SetDelay(dropAt).SetEase(Platform::Ease::OutBack);
  // The fade waits for the lift to finish, so it runs from 2.15 to 2.55 s.
  Platform::Tween::To(
      finger, [finger] { return finger->alpha(); }, [finger](float a) { finger->SetAlpha(a); }, 0.0f, kHandFadeSeconds)
      .SetDelay(dropAt + kLiftSeconds);
}

void Guide::PuffFruits() {
  std::vector<FruitItem*> fruits;
  // The children are searched instead of the two named fruits, because a merge recycles those and
  // puts a new fruit under the same parent. A recycled fruit has its image off and gives no puff.
  gameObject()->GetComponentsInChildren(fruits);
  for (FruitItem* fruit : fruits) {
    const Platform::Image* image = fruit->fruitImg.Get();
    if (image && image->enabled() && fruit->CurFruitId != E_FruitId::None)
      ParticleMgr::Instance()->PlayFruitParticle(fruit->CurFruitId, fruit->transform()->position());
  }
}

void Guide::StartDrop(std::function<void()> action) {
  // Has to come before the drop, while the first fruit is still at its starting point.
  PlayHand();
  Drop(newFruit1);
  Platform::WeakRef<Guide> self = this;
  TimerMgr::Instance()->CreateTimer(false, kFirstDropMs, [self, action = std::move(action)]() mutable {
    Guide* guide = self.Get();
    if (!guide) {
      // If the guide is gone early, the caller's action still runs, so whatever waits on it can go
      // on.
      if (action) action();
      return;
    }
    if (Platform::GameObject* hint = guide->guide1.Get()) hint->SetActive(false);
    if (Platform::GameObject* hint = guide->guide2.Get()) hint->SetActive(true);
    Drop(guide->newFruit2);
    TimerMgr::Instance()->CreateTimer(false, kSecondDropMs, [self, action = std::move(action)] {
      if (Guide* guide = self.Get()) {
        // The puff needs the fruits' ids and places, so it comes before the guide is destroyed
        // with them.
        guide->PuffFruits();
        Platform::Destroy(guide->gameObject());
      }
      if (action) action();
    });
  });
}
