/*
 * Boots the app in two steps: Awake puts up the loading panel, and Start then initialises the
 * services in order, loads the game data and moves to the lobby.
 */
#include "Scripts/Game/Entry/Entry.h"

#include "Platform/Core/Application.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Analytics/FirebaseAnalyticsManager.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Giftwall/GiftwallMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/LoadingPanel.h"
#include "Scripts/Game/Vibration/Vibration.h"

void Entry::Awake() { UIMgr::Instance()->ShowPanel<LoadingPanel>(E_UILayer::System, nullptr, true); }

void Entry::Start() {
  GoogleAdMobManager::Instance()->Init();
  Platform::Application::SetTargetFrameRate(60);
  Vibration::Init();
  FirebaseAnalyticsManager::Instance()->Init();
  GameDataMgr::Instance()->LoadAllData();
  // Starts the catalogue download; the lobby is loaded without checking whether it succeeded.
  GiftwallMgr::Instance()->Init();
  WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Lobby);
}
