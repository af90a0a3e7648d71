/*
 * Fills the time between the request for a rewarded video and the video itself. ShowMe starts
 * listening for the ad manager's two events and spins the picture, and LoadSuccess or LoadFailed
 * picks the ending. Once the ad has been asked for, Update watches the ad manager's flag and
 * closes the panel when it drops. listening and askedForAd carry the state between these calls.
 */
#include "Scripts/Game/UI/AdMobLoadingPanel.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"

void AdMobLoadingPanel::ShowMe() {
  Listen(true);
  askedForAd = false;
  tipsText = GetControl<Platform::Text>("tipsText");
  loadImg = GetControl<Platform::Image>("loadImg");
  confirmBtn = GetControl<Platform::Button>("confirmBtn");
  if (Platform::Text* text = tipsText.Get()) text->SetText(kWaitText);
  if (Platform::Button* button = confirmBtn.Get()) button->gameObject()->SetActive(false);
  // Ends the spin of an earlier show, which would otherwise turn the same picture along with the
  // new one.
  StopSpin();
  if (Platform::Image* image = loadImg.Get()) {
    image->gameObject()->SetActive(true);
    // Real time: the fail panel asks for a video while the game stands at time scale 0.
    tween = Platform::Tween::LocalRotate(image->transform(), -540, 1, Platform::RotateMode::FastBeyond360)
                .SetEase(Platform::Ease::Linear)
                .SetLoops(-1, Platform::LoopType::Incremental)
                .SetUpdate(true);
  }
}

void AdMobLoadingPanel::HideMe() {
  Listen(false);
  StopSpin();
}

void AdMobLoadingPanel::Update() {
  // Without askedForAd the panel would close during the wait, whenever the flag is down.
  if (askedForAd && !GoogleAdMobManager::Instance()->isinterstitialAdback) {
    askedForAd = false;
    UIMgr::Instance()->HidePanel<AdMobLoadingPanel>(true);
  }
}

void AdMobLoadingPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "confirmBtn") UIMgr::Instance()->HidePanel<AdMobLoadingPanel>(true);
}

void AdMobLoadingPanel::LoadFailed() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  StopSpin();
  if (Platform::Button* button = confirmBtn.Get()) button->gameObject()->SetActive(true);
  if (Platform::Image* image = loadImg.Get()) image->gameObject()->SetActive(false);
  if (Platform::Text* text = tipsText.Get()) text->SetText(kNoVideoText);
}

void AdMobLoadingPanel::LoadSuccess() {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  // Every later rewarded load raises the event again (the preload after this show among them).
  Listen(false);
  // The reward callback holds its own copy of successAction, so the reward still arrives if the
  // panel is destroyed or given another action before the ad ends.
  GoogleAdMobManager::Instance()->ShowRewardVideoView(
      GoogleAdMobManager::RewardCallback([action = successAction](const Platform::Ads::Reward& reward) {
        if (action) action(reward);
      }));
  // The flag tells whether the request took hold. If it is down, the panel listens again and the
  // next load gets another try.
  askedForAd = GoogleAdMobManager::Instance()->isinterstitialAdback;
  if (!askedForAd) Listen(true);
}

void AdMobLoadingPanel::Listen(bool on) {
  EventCenter& events = *EventCenter::Instance();
  const Callback<> failed(this, &AdMobLoadingPanel::LoadFailed);
  const Callback<> success(this, &AdMobLoadingPanel::LoadSuccess);
  // An existing registration is removed even when on is true, so a repeated ShowMe leaves one pair
  // of listeners and not two. The callbacks are built anew on each call, so removal depends on two
  // callbacks for the same object and method comparing equal.
  if (listening) {
    events.RemoveEventListener(E_EventType::E_AdMonLoadFailed, failed);
    events.RemoveEventListener(E_EventType::E_AdMonLoadSuccess, success);
    listening = false;
  }
  if (!on) return;
  events.AddEventListener(E_EventType::E_AdMonLoadFailed, failed);
  events.AddEventListener(E_EventType::E_AdMonLoadSuccess, success);
  listening = true;
}

void AdMobLoadingPanel::StopSpin() {
  if (tween.IsActive()) tween.Kill();
  tween = {};
}
