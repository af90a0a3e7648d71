/*
 * Animates the loading screen while a coroutine waits, shows an ad and reports that it is done.
 * LoadingComplete joins two signals: the first call only sets the flag and the second enters the
 * game, so the slower one decides when the panel goes and the banner appears.
 */
#include "Scripts/Game/UI/LoadingPanel.h"

#include <cmath>

#include "Platform/Core/Log.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"

void LoadingPanel::Awake() {
  BasePanel::Awake();
  auto find = [this](const char* name) -> Platform::Transform* {
    Platform::Image* image = GetControl<Platform::Image>(name);
    return image ? image->transform() : nullptr;
  };
  logo = find("Logo");
  spinner = find("Spinner");
}

void LoadingPanel::Update() {
  // Real time: the screen keeps its calm motion whatever the game's time scale.
  shownFor += Platform::Time::unscaledDeltaTime();
  // 240 degrees per second make one turn in 1.5 s.
  if (Platform::Transform* s = spinner.Get()) s->SetLocalRotation(-shownFor * 240);
  if (Platform::Transform* l = logo.Get()) {
    // The scale swings between 0.975 and 1.025, once in about 2.9 s.
    const float breath = 1 + 0.025f * std::sin(shownFor * 2.2f);
    l->SetLocalScale({breath, breath, 1});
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
  // The interstitial is only the fallback for when no opening ad could be shown.
  if (!GoogleAdMobManager::Instance()->ShowOpeningView()) {
    Platform::Log::Info("开屏未加载，显示插页");
    GoogleAdMobManager::Instance()->ShowIntersFeatureView();
  }
  co_await Platform::WaitForSeconds(0.5f);
  LoadingComplete();
}
