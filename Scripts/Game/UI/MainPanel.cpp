#include "Scripts/Game/UI/MainPanel.h"

#include "Platform/Render/BuiltinSprites.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"

namespace {

constexpr Platform::Color kBackground = Platform::Color::Hex(0xd8f0e3);
constexpr Platform::Color kInk = Platform::Color::Hex(0x2f4858);

Platform::Text* AddText(Platform::Transform* parent, const char* name, const std::string& content, int size,
                        Platform::Vector2 at, Platform::Vector2 box, Platform::Color color) {
  Platform::GameObject* object = Platform::CreateUIObject(name, parent);
  Platform::RectTransform* rect = Platform::RectTransformOf(object);
  rect->SetAnchoredPosition(at);
  rect->SetSizeDelta(box);
  auto* text = object->AddComponent<Platform::Text>();
  text->SetText(content);
  text->fontSize = size;
  text->alignment = Platform::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  text->SetColor(color);
  return text;
}

}  // namespace

void MainPanel::Awake() {
  using namespace Platform;
  GameObject* background = CreateUIObject("Background", transform());
  RectTransformOf(background)->Stretch();
  background->AddComponent<Image>()->SetColor(kBackground);

  AddText(transform(), "Title", "Fruit Stack", 140, {0, 560}, {1040, 220}, kInk);
  bestText = AddText(transform(), "bestTxt", "", 64, {0, 360}, {900, 100}, kInk);

  struct PlayButton {
    const char* name;
    const char* label;
    float y;
    Color color;
  };
  const PlayButton buttons[] = {{"classicalBtn", "Classic", -60, Color::Hex(0xf28c28)},
                                {"challengeBtn", "Challenge", -300, Color::Hex(0x7b5ea7)}};
  for (const PlayButton& b : buttons) {
    GameObject* object = CreateUIObject(b.name, transform());
    RectTransform* rect = RectTransformOf(object);
    rect->SetAnchoredPosition({0, b.y});
    rect->SetSizeDelta({640, 180});
    auto* image = object->AddComponent<Image>();
    image->SetSprite(BuiltinSprites::RoundedRect());
    image->type = Image::Type::Sliced;
    image->SetColor(b.color);
    auto* button = object->AddComponent<Button>();
    Text* label = AddText(object->transform(), "Label", b.label, 84, {0, 0}, {600, 160}, Color::White());
    label->outlineColor = Color(0, 0, 0, 0.25f);
    label->outlineWidth = 3;
    // Until the base panel collects controls, the stand-in routes its own clicks.
    button->onClick.AddListener([self = Platform::WeakRef<MainPanel>(this), name = std::string(b.name)] {
      if (MainPanel* panel = self.Get()) panel->ClickBtn(name);
    });
  }
}

void MainPanel::ShowMe() {
  if (Platform::Text* best = bestText.Get())
    best->SetText("Best  " + std::to_string(GameDataMgr::Instance()->generalData.bestscore));
}

void MainPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "classicalBtn" || btnName == "challengeBtn") {
    GameDataMgr::Instance()->gamemode = btnName == "classicalBtn" ? 0 : 1;
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
  }
}
