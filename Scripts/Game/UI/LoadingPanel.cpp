#include "Scripts/Game/UI/LoadingPanel.h"

#include "Platform/Core/Log.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"

void LoadingPanel::ShowMe() {
  isLoadingCompleted = false;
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
