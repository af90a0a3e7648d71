/*
 * Runs the pause menu from opening to exit. ShowMe animates the frame and backdrop from the closed
 * state that HideMe left, and reads the switches afresh from the player's record. ClickBtn turns
 * button names into battle, scene and panel calls, and hands the switch names to SettingSwitch
 * together with the button that SwitchButton finds.
 */
#include "Scripts/Game/UI/PausePanel.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "Scripts/Game/UI/SettingSwitch.h"

void PausePanel::Awake() {
  BasePanel::Awake();
  musicBtn = GetControl<Platform::Button>(SettingSwitch::kMusicBtn);
  soundBtn = GetControl<Platform::Button>(SettingSwitch::kSoundBtn);
  shakeBtn = GetControl<Platform::Button>(SettingSwitch::kShakeBtn);
  // Looked up as an image but kept as a transform, since only its scale is animated. Without a
  // "bg" control the reference stays empty and the pop is skipped.
  if (Platform::Image* frame = GetControl<Platform::Image>("bg")) bg = frame->transform();
  bgImg = gameObject()->GetComponent<Platform::Image>();
}

void PausePanel::ShowMe() {
  if (Platform::Transform* frame = bg.Get()) {
    Platform::Tween::Kill(frame);
    Platform::Tween::Scale(frame, Platform::Vector3::one(), kFrameSeconds)
        .SetEase(Platform::Ease::OutBack)
        .SetUpdate(true);
  }
  if (Platform::Image* backdrop = bgImg.Get()) {
    Platform::Tween::Kill(backdrop);
    Platform::Tween::To(
        backdrop, [backdrop] { return backdrop->alpha(); }, [backdrop](float a) { backdrop->SetAlpha(a); },
        kBackdropAlpha, kBackdropSeconds)
        .SetUpdate(true);
  }
  // The settings panel edits the same record, so a switch may have changed since the last opening.
  for (const char* name : {SettingSwitch::kMusicBtn, SettingSwitch::kSoundBtn, SettingSwitch::kShakeBtn})
    SettingSwitch::ShowOff(name, SwitchButton(name));
}

void PausePanel::HideMe() {
  // Ready for the next opening, which animates from here again.
  if (Platform::Transform* frame = bg.Get()) {
    // Killed before the reset: a pop still running would go on writing the scale and spoil the
    // closed state.
    Platform::Tween::Kill(frame);
    frame->SetLocalScale(Platform::Vector3::one() * kClosedScale);
  }
  if (Platform::Image* backdrop = bgImg.Get()) {
    Platform::Tween::Kill(backdrop);
    backdrop->SetAlpha(0);
  }
}

void PausePanel::ClickBtn(const std::string& btnName) {
  BasePanel::ClickBtn(btnName);
  BattleMgr& battle = *BattleMgr::Instance();
  if (btnName == "continueBtn") {
    battle.GameContinue();
    UIMgr::Instance()->HidePanel<PausePanel>();
  } else if (btnName == "homeBtn") {
    // The board is saved while its fruits still exist, and time runs again before the scene goes.
    // A lost game is over: its board is never kept to be played, and lost, again.
    if (battle.CurState() == E_GameState::Lose) {
      Platform::Log::Info("homeBtn: the lost game is left without saving its board");
      UIMgr::Instance()->HidePanel<FailPanel>(true);
    } else {
      battle.GameEnd();
    }
    UIMgr::Instance()->HidePanel<PausePanel>();
    battle.GameContinue();
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Lobby);
  } else if (btnName == "newgameBtn") {
    // Unlike the home branch, this neither calls GameEnd nor loads a scene.
    battle.Restart();
    UIMgr::Instance()->HidePanel<PausePanel>();
  } else if (SettingSwitch::IsSwitch(btnName)) {
    SettingSwitch::Press(btnName, SwitchButton(btnName));
  }
}

// Gives null for a name that is not a switch and for a button that is gone; ShowOff accepts null,
// and Press still flips and saves the setting.
Platform::Button* PausePanel::SwitchButton(const std::string& btnName) const {
  if (btnName == SettingSwitch::kMusicBtn) return musicBtn.Get();
  if (btnName == SettingSwitch::kSoundBtn) return soundBtn.Get();
  if (btnName == SettingSwitch::kShakeBtn) return shakeBtn.Get();
  return nullptr;
}
