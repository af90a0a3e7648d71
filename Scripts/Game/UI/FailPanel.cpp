#include "Scripts/Game/UI/FailPanel.h"

#include "Platform/Core/Log.h"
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
