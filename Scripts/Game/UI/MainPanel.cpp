#include "Scripts/Game/UI/MainPanel.h"

#include <charconv>
#include <iterator>
#include <limits>

#include "Platform/Core/Application.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "Scripts/Game/UI/SkinPanel.h"

namespace {

// One row of the aspect table: up to (not including) `below`, this scale and these offsets.
struct AspectRow {
  double below;
  float fruitscale;
  float modeButtonScale;
  // Up for the two texts, down for each mode button, up for the setting and skin buttons.
  float textUp;
  float challengeDown;
  float classicDown;
  float roundButtonsUp;
};

// Narrow phones first; the last row takes everything from 0.63 up.
constexpr AspectRow kAspectRows[] = {
    {0.42, 1.0f, 1.0f, 0, 0, 0, 0},
    {0.49, 1.0f, 1.0f, 0, 100, 100, 0},
    {0.56, 1.0f, 1.0f, 50, 100, 100, 50},
    {0.63, 0.8f, 0.9f, 80, 250, 250, 100},
    {std::numeric_limits<double>::infinity(), 0.75f, 0.85f, 100, 300, 280, 120},
};

std::string ShortFloat(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Moves a control up (or down, for a negative offset) in its parent's units.
void MoveUp(Platform::Component* control, float offset) {
  if (!control) return;
  Platform::Transform* at = control->transform();
  // A rectangle keeps its anchored position as the truth; the canvas may not have placed it yet.
  if (auto* rect = dynamic_cast<Platform::RectTransform*>(at)) {
    const Platform::Vector2 position = rect->anchoredPosition();
    rect->SetAnchoredPosition({position.x, position.y + offset});
    return;
  }
  Platform::Vector3 position = at->localPosition();
  position.y += offset;
  at->SetLocalPosition(position);
}

// The first row whose bound the ratio, widened, is below.
const AspectRow& RowFor(float ratio) {
  const double wide = ratio;
  for (const AspectRow& row : kAspectRows)
    if (wide < row.below) return row;
  return kAspectRows[std::size(kAspectRows) - 1];
}

}  // namespace

void MainPanel::Awake() {
  BasePanel::Awake();
  bestscoreText = GetControl<Platform::Text>("bestText");
  watermelonText = GetControl<Platform::Text>("watermelonText");
  classicBtn = GetControl<Platform::Button>("classicalBtn");
  challengeBtn = GetControl<Platform::Button>("challengeBtn");
  skinBtn = GetControl<Platform::Button>("skinBtn");
  settingBtn = GetControl<Platform::Button>("settingBtn");
  FitToScreen();
}

// Runs once per panel object: the lobby is hidden, not destroyed, while a game runs.
void MainPanel::FitToScreen() {
  const float ratio = static_cast<float>(Platform::Application::screenWidth()) /
                      static_cast<float>(Platform::Application::screenHeight());
  Platform::Log::Info("长宽比：" + ShortFloat(ratio));
  const AspectRow& row = RowFor(ratio);

  GameDataMgr::Instance()->fruitscale = row.fruitscale;
  const Platform::Vector3 scale{row.modeButtonScale, row.modeButtonScale, row.modeButtonScale};
  if (Platform::Button* button = classicBtn.Get()) button->transform()->SetLocalScale(scale);
  if (Platform::Button* button = challengeBtn.Get()) button->transform()->SetLocalScale(scale);

  MoveUp(bestscoreText.Get(), row.textUp);
  MoveUp(watermelonText.Get(), row.textUp);
  MoveUp(challengeBtn.Get(), -row.challengeDown);
  MoveUp(classicBtn.Get(), -row.classicDown);
  MoveUp(settingBtn.Get(), row.roundButtonsUp);
  MoveUp(skinBtn.Get(), row.roundButtonsUp);
}

void MainPanel::ShowMe() {
  const GameDataMgr& data = *GameDataMgr::Instance();
  if (Platform::Text* text = bestscoreText.Get()) text->SetText(std::to_string(data.generalData.bestscore));
  if (Platform::Text* text = watermelonText.Get()) text->SetText(std::to_string(data.generalData.watermelonnum));
  if (!data.checkSkinflag) OfferSkinOnce();
}

// On the 3rd, 5th, 7th... game start of a run; the flag keeps it to one offer per run.
void MainPanel::OfferSkinOnce() {
  GameDataMgr& data = *GameDataMgr::Instance();
  if (data.loginnum <= 2 || (data.loginnum - 2) % 2 != 1) return;
  data.checkSkinflag = true;
  data.ishomeIn = true;
  UIMgr::Instance()->ShowPanel<SkinPanel>(E_UILayer::Middle);
}

void MainPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "classicalBtn") {
    StartGame(0);
  } else if (btnName == "challengeBtn") {
    StartGame(1);
  } else if (btnName == "skinBtn") {
    GameDataMgr::Instance()->ishomeIn = false;
    UIMgr::Instance()->ShowPanel<SkinPanel>(E_UILayer::Middle);
  } else if (btnName == "settingBtn") {
    UIMgr::Instance()->ShowPanel<SettingPanel>(E_UILayer::Middle);
  }
}

// The interstitial is only asked for; the game starts whether or not one shows.
void MainPanel::StartGame(int mode) {
  GoogleAdMobManager::Instance()->ShowIntersFeatureView();
  GameDataMgr& data = *GameDataMgr::Instance();
  data.loginnum += 1;
  data.gamemode = mode;
  WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
}
