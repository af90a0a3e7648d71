#include "Scripts/Game/Battle/Guide.h"

#include <algorithm>

#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/Timer/TimerMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"

const Platform::FieldTable& Guide::Fields() {
  static const Platform::RecordFields<Guide> table = Platform::RecordFields<Guide>()
                                                         .Add("bgImg", &Guide::bgImg)
                                                         .Add("newFruit1", &Guide::newFruit1)
                                                         .Add("newFruit2", &Guide::newFruit2)
                                                         .Add("guide1", &Guide::guide1)
                                                         .Add("guide2", &Guide::guide2);
  return table;
}

float Guide::MapValue(float input) {
  const float value = 1 + (input - 0.45f) / 0.175f * -0.1f;
  return std::clamp(value, 0.9f, 1.0f);
}

void Guide::Awake() {
  const float ratio =
      static_cast<float>(Platform::Application::screenWidth()) / static_cast<float>(Platform::Application::screenHeight());
  const float scale = MapValue(ratio);
  if (Platform::Image* image = bgImg.Get()) image->transform()->SetLocalScale({scale, scale, 1});
}

namespace {

void Drop(const Platform::WeakRef<FruitItem>& fruit) {
  if (FruitItem* item = fruit.Get())
    if (Platform::Rigidbody2D* body = item->rig2D.Get()) body->SetGravityScale(Guide::kDropGravity);
}

}  // namespace

void Guide::StartDrop(std::function<void()> action) {
  Drop(newFruit1);
  Platform::WeakRef<Guide> self = this;
  TimerMgr::Instance()->CreateTimer(false, kFirstDropMs, [self, action = std::move(action)]() mutable {
    Guide* guide = self.Get();
    if (!guide) {
      if (action) action();
      return;
    }
    if (Platform::GameObject* hint = guide->guide1.Get()) hint->SetActive(false);
    if (Platform::GameObject* hint = guide->guide2.Get()) hint->SetActive(true);
    Drop(guide->newFruit2);
    TimerMgr::Instance()->CreateTimer(false, kSecondDropMs, [self, action = std::move(action)] {
      if (Guide* guide = self.Get()) Platform::Destroy(guide->gameObject());
      if (action) action();
    });
  });
}
