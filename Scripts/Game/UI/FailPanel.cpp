/*
 * Fills in the scores when shown, starts the new-best animation if the battle reports one, and
 * turns the buttons into a restart or a rewarded continue. The restart happens at once, while the
 * continue waits for the video's callback, which looks at the panel and the game state again
 * before acting.
 */
#include "Scripts/Game/UI/FailPanel.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"

void FailPanel::ShowMe() {
  scoreText = GetControl<Platform::Text>("scoreText");
  bestscoreText = GetControl<Platform::Text>("bestText");
  // The battle stored the final score before showing the panel, so the best includes this game.
  const PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  if (Platform::Text* text = scoreText.Get()) text->SetText(std::to_string(record.curGameScore));
  if (Platform::Text* text = bestscoreText.Get()) text->SetText(std::to_string(record.bestscore));
  CelebrateNewBest(BattleMgr::Instance()->LostWithNewBest());
}

void FailPanel::CelebrateNewBest(bool isNewBest) {
  Platform::Transform* badge = transform()->Find("newBest");
  if (!badge) return;
  // Set both ways, so the badge's state in the template doesn't matter.
  badge->gameObject()->SetActive(isNewBest);
  if (!isNewBest) return;
  // Ends a pulse that may still run on the badge, which would otherwise write the same scale as
  // the pop.
  Platform::Tween::Kill(badge);
  badge->SetLocalScale({0, 0, 0});
  // OutBack overshoots full size and settles at 1. The endless pulse starts only on completion,
  // because two tweens on one scale would fight; it swells to 1.08 in 0.35 s and returns in
  // another 0.35 s.
  Platform::Tween::Scale(badge, Platform::Vector3::one(), kNewBestPopSeconds)
      .SetEase(Platform::Ease::OutBack)
      .SetUpdate(true)
      .OnComplete([badge = Platform::WeakRef<Platform::Transform>(badge)] {
        if (Platform::Transform* pulsing = badge.Get())
          Platform::Tween::Scale(pulsing, kPulseScale, kPulseSeconds / 2)
              .SetEase(Platform::Ease::InOutSine)
              .SetLoops(-1, Platform::LoopType::Yoyo)
              .SetUpdate(true);
      });
  if (Platform::Transform* burst = badge->Find("burst")) {
    Platform::Tween::Kill(burst);
    // FastBeyond360 keeps the whole turn, which a shortest-way rotation would reduce to no
    // movement. Start and end look the same, so the restart of each loop can't be seen.
    Platform::Tween::LocalRotate(burst, burst->localRotation() - 360, kBurstTurnSeconds,
                                 Platform::RotateMode::FastBeyond360)
        .SetEase(Platform::Ease::Linear)
        .SetLoops(-1, Platform::LoopType::Restart)
        .SetUpdate(true);
  }
}

void FailPanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  if (btnName == "restartBtn") {
    BattleMgr::Instance()->Restart();
    UIMgr::Instance()->HidePanel<FailPanel>(true);
  } else if (btnName == "continueBtn") {
    // Without a video ready nothing comes back and the panel stays. The reward continues the loss
    // this panel shows, once: not after a restart under the video, nor a later loss.
    Platform::WeakRef<FailPanel> self = this;
    GoogleAdMobManager::Instance()->ShowRewardVideoView([self] {
      if (!self || BattleMgr::Instance()->CurState() != E_GameState::Lose) {
        Platform::Log::Info("FailPanel: the reward came after its loss was left; nothing is continued");
        return;
      }
      UIMgr::Instance()->HidePanel<FailPanel>(true);
      BattleMgr::Instance()->Continue();
    });
  }
}
