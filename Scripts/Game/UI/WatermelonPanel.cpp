/*
 * Stages the watermelon celebration: ShowMe starts the sound, the turning shine, the pop and the
 * confetti, then launches the coroutine that takes the panel away. The fruit's picture comes on
 * its own path, whenever the atlas load calls back. Update keeps the count in step with
 * generalData through ShowCount, which compares it with shownCount. Controls are looked up at each
 * show and tested before use, so a missing one costs only its own part.
 */
#include "Scripts/Game/UI/WatermelonPanel.h"

#include <cmath>
#include <string>

#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Common/SpriteNames.h"
#include "Scripts/Game/Data/GameDataMgr.h"

namespace {

constexpr const char* kShine = "shine";
constexpr const char* kWatermelon = "watermelonImg";
constexpr const char* kCount = "countText";
constexpr const char* kConfetti = "confetti";

}  // namespace

void WatermelonPanel::ShowMe() {
  MusicMgr::Instance()->PlaySound("gotmelon", false, true, true);

  shineImg = GetControl<Platform::Image>(kShine);
  watermelonImg = GetControl<Platform::Image>(kWatermelon);

  if (Platform::Image* shine = shineImg.Get()) {
    Platform::Transform* turning = shine->transform();
    Platform::Tween::Complete(turning);
    // One slow clockwise turn, again and again; the angle is kept small so it never drifts.
    const float from = std::fmod(turning->localRotation(), 360.0f);
    turning->SetLocalRotation(from);
    // A stored angle of 725 gives from = 5 and a target of -355: the same direction after a full
    // turn, so each restart of the loop joins without a jump.
    Platform::Tween::LocalRotate(turning, from - 360, kShineTurnSeconds, Platform::RotateMode::FastBeyond360)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Restart);
  }

  Platform::WeakRef<WatermelonPanel> self = this;
  // The name is fixed before the load starts, so a theme change while it runs does not alter this
  // show's picture.
  const std::string melonName =
      SpriteNames::Fruit(GameDataMgr::Instance()->generalData.themeid, static_cast<int>(E_FruitId::Fruit_11));
  ABResMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>(
      "spriteatlas", "FruitAtlas",
      [self, melonName](std::shared_ptr<Platform::SpriteAtlas> atlas) {
        WatermelonPanel* panel = self.Get();
        // The load may finish after the panel is destroyed or hidden; the weak reference and the
        // active check drop such a late result.
        if (!atlas || !panel || !panel->isActiveAndEnabled()) return;
        Platform::Image* image = panel->watermelonImg.Get();
        // A theme without its watermelon keeps the picture shown before.
        if (std::shared_ptr<Platform::Sprite> sprite = atlas->GetSprite(melonName); sprite && image)
          image->SetSprite(std::move(sprite));
      },
      true);

  if (Platform::Image* watermelon = watermelonImg.Get()) {
    // Starting from zero makes a repeated show pop again; OutBack overshoots full size before
    // settling.
    watermelon->transform()->SetLocalScale({0, 0, 0});
    Platform::Tween::Scale(watermelon->transform(), Platform::Vector3::one(), kPopSeconds)
        .SetEase(Platform::Ease::OutBack);
  }

  countText = GetControl<Platform::Text>(kCount);
  // No real count is -1, so ShowCount writes the text even when the number equals that of the last
  // show.
  shownCount = -1;
  ShowCount();
  ThrowConfetti();

  StartCoroutine(HideLater());
}

void WatermelonPanel::Update() { ShowCount(); }

std::string WatermelonPanel::CountLabel(int watermelons) { return "x" + std::to_string(watermelons); }

void WatermelonPanel::ShowCount() {
  const int made = GameDataMgr::Instance()->generalData.watermelonnum;
  if (made == shownCount) return;
  shownCount = made;
  if (Platform::Text* text = countText.Get()) text->SetText(CountLabel(made));
}

void WatermelonPanel::ThrowConfetti() {
  Platform::Transform* holder = transform()->Find(kConfetti);
  Platform::ParticleSystem* confetti =
      holder ? holder->gameObject()->GetComponent<Platform::ParticleSystem>() : nullptr;
  if (confetti) confetti->Restart();
}

void WatermelonPanel::HideMe() {
  if (Platform::Image* shine = shineImg.Get()) Platform::Tween::Complete(shine->transform());
}

Platform::Routine WatermelonPanel::HideLater() {
  co_await Platform::WaitForSeconds(kShowSeconds);
  UIMgr::Instance()->HidePanel<WatermelonPanel>(true);
}
