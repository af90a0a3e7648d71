#include "Scripts/Game/UI/MainPanel.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/SaturatingAdd.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/ScreenShape.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "Scripts/Game/UI/SkinPanel.h"

namespace {

// One row of the aspect table: the fruit scale, the mode buttons' scale and the offsets.
struct AspectRow {
  float fruitscale;
  float modeButtonScale;
  // Up for the two texts, down for each mode button, up for the setting and skin buttons.
  float textUp;
  float challengeDown;
  float classicDown;
  float roundButtonsUp;
};

// Narrow phones first, one row per screen shape.
constexpr AspectRow kAspectRows[ScreenShape::kRows] = {
    {1.0f, 1.0f, 0, 0, 0, 0},        {1.0f, 1.0f, 0, 100, 100, 0},       {1.0f, 1.0f, 50, 100, 100, 50},
    {0.8f, 0.9f, 80, 250, 250, 100}, {0.75f, 0.85f, 100, 300, 280, 120},
};

Platform::Transform* TransformOf(Platform::Component* control) { return control ? control->transform() : nullptr; }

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
  const AspectRow& row = kAspectRows[ScreenShape::Row(ScreenShape::LoggedRatio())];

  GameDataMgr::Instance()->fruitscale = row.fruitscale;
  const Platform::Vector3 scale{row.modeButtonScale, row.modeButtonScale, row.modeButtonScale};
  if (Platform::Button* button = classicBtn.Get()) button->transform()->SetLocalScale(scale);
  if (Platform::Button* button = challengeBtn.Get()) button->transform()->SetLocalScale(scale);

  ScreenShape::MoveUp(TransformOf(bestscoreText.Get()), row.textUp);
  ScreenShape::MoveUp(TransformOf(watermelonText.Get()), row.textUp);
  ScreenShape::MoveUp(TransformOf(challengeBtn.Get()), -row.challengeDown);
  ScreenShape::MoveUp(TransformOf(classicBtn.Get()), -row.classicDown);
  ScreenShape::MoveUp(TransformOf(settingBtn.Get()), row.roundButtonsUp);
  ScreenShape::MoveUp(TransformOf(skinBtn.Get()), row.roundButtonsUp);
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
  // The lobby stays on screen while the game loads; a press then would start a second game or
  // open a panel over the battle.
  if (WatermelonSceneMgr::Instance()->RefuseWhileLoading(btnName)) return;
  BasePanel::ClickBtn(btnName);
  if (btnName == "classicalBtn") {
    StartGame(GameDataMgr::kClassic);
  } else if (btnName == "challengeBtn") {
    StartGame(GameDataMgr::kChallenge);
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
  data.loginnum = Platform::SaturatingAdd(data.loginnum, 1);
  data.gamemode = mode;
  WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
}
