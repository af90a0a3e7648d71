#include "Scripts/Game/UI/LoadingPanel.h"

#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/Render/BuiltinSprites.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"

namespace {

constexpr Platform::Color kBackground = Platform::Color::Hex(0xfff1d6);
constexpr Platform::Color kTitle = Platform::Color::Hex(0xd9483b);
constexpr Platform::Color kFruit[6] = {Platform::Color::Hex(0xe63946), Platform::Color::Hex(0xf4a261),
                                       Platform::Color::Hex(0xf6d743), Platform::Color::Hex(0x7cb518),
                                       Platform::Color::Hex(0x8e5ab5), Platform::Color::Hex(0xff7eb6)};
constexpr float kRingRadius = 170;
constexpr float kDotSize = 84;

Platform::RectTransform* Place(Platform::GameObject* object, Platform::Vector2 at, Platform::Vector2 size) {
  Platform::RectTransform* rect = Platform::RectTransformOf(object);
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(size);
  return rect;
}

Platform::Image* Disc(Platform::Transform* parent, const char* name, Platform::Vector2 at, float size,
                      Platform::Color color) {
  Platform::GameObject* object = Platform::CreateUIObject(name, parent);
  Place(object, at, {size, size});
  auto* image = object->AddComponent<Platform::Image>();
  image->SetSprite(Platform::BuiltinSprites::Circle());
  image->SetColor(color);
  image->raycastTarget = false;
  return image;
}

}  // namespace

void LoadingPanel::Awake() {
  using namespace Platform;
  // The whole screen, which also keeps taps from the lobby beneath while loading.
  GameObject* background = CreateUIObject("Background", transform());
  RectTransformOf(background)->Stretch();
  background->AddComponent<Image>()->SetColor(kBackground);

  GameObject* shadow = CreateUIObject("TitleShadow", transform());
  Place(shadow, {6, 372}, {1040, 260});
  GameObject* title = CreateUIObject("Title", transform());
  Place(title, {0, 380}, {1040, 260});
  for (GameObject* object : {shadow, title}) {
    auto* text = object->AddComponent<Text>();
    text->SetText("Fruit Stack");
    text->fontSize = 150;
    text->alignment = TextAnchor::MiddleCenter;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    text->SetColor(object == title ? kTitle : Color(0.35f, 0.15f, 0.05f, 0.18f));
    if (object == title) {
      text->outlineColor = Color::White();
      text->outlineWidth = 6;
    }
  }

  GameObject* ringObject = CreateUIObject("Ring", transform());
  Place(ringObject, {0, -200}, {0, 0});
  ring = ringObject->transform();
  heart = Disc(ringObject->transform(), "Heart", {0, 0}, 150, Color::Hex(0x5aa33c))->transform();
  Disc(heart.Get(), "HeartInner", {0, 0}, 118, Color::Hex(0xf25c54));
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 3;
    dots.emplace_back(Disc(ringObject->transform(), "Dot", {kRingRadius * std::cos(angle), kRingRadius * std::sin(angle)},
                           kDotSize, kFruit[i])
                          ->transform());
  }
}

void LoadingPanel::Update() {
  shownFor += Platform::Time::unscaledDeltaTime();
  if (Platform::Transform* r = ring.Get()) r->SetLocalRotation(-shownFor * 36);
  if (Platform::Transform* h = heart.Get()) {
    const float s = 1 + 0.06f * std::sin(shownFor * 2.4f);
    h->SetLocalScale({s, s, 1});
  }
  for (size_t i = 0; i < dots.size(); ++i)
    if (Platform::Transform* d = dots[i].Get()) {
      const float s = 0.8f + 0.2f * std::sin(shownFor * 3 + static_cast<float>(i) * 1.05f);
      d->SetLocalScale({s, s, 1});
    }
}

void LoadingPanel::ShowMe() {
  isLoadingCompleted = false;
  shownFor = 0;
  StartCoroutine(Loading());
}

void LoadingPanel::LoadingComplete() {
  if (isLoadingCompleted) {
    EnterGame();
  } else {
    isLoadingCompleted = true;
  }
}

void LoadingPanel::EnterGame() {
  UIMgr::Instance()->HidePanel<LoadingPanel>(true);
  GoogleAdMobManager::Instance()->ShowBannerView(true);
}

Platform::Routine LoadingPanel::Loading() {
  co_await Platform::WaitForSeconds(3.5f);
  if (!GoogleAdMobManager::Instance()->ShowOpeningView()) {
    Platform::Log::Info("开屏未加载，显示插页");
    GoogleAdMobManager::Instance()->ShowIntersFeatureView();
  }
  co_await Platform::WaitForSeconds(0.5f);
  LoadingComplete();
}
