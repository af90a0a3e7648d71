/*
 * Maps a switch button's name to its flag in the player's record, and does the flipping, drawing,
 * music and saving around that flag. Both panels go through it, so they keep no state of their
 * own.
 */
#include "Scripts/Game/UI/SettingSwitch.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Button.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"

// Points into the live record, so Press changes the setting itself and not a copy. Null marks a
// name that is not a switch, which is all IsSwitch tests.
bool* SettingSwitch::Field(const std::string& btnName) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  if (btnName == kMusicBtn) return &record.isMusic;
  if (btnName == kSoundBtn) return &record.isSound;
  if (btnName == kShakeBtn) return &record.isShake;
  return nullptr;
}

bool SettingSwitch::IsSwitch(const std::string& btnName) { return Field(btnName) != nullptr; }

void SettingSwitch::Press(const std::string& btnName, Platform::Button* button) {
  bool* isOn = Field(btnName);
  if (!isOn) return;
  *isOn = !*isOn;
  // Drawn after the flip, because ShowOff reads the flag again.
  ShowOff(btnName, button);
  if (btnName == kMusicBtn) {
    // Whatever played before, switching on brings the menu music.
    if (*isOn)
      MusicMgr::Instance()->PlayBgMusic(kMusic);
    else
      MusicMgr::Instance()->StopBgMusic();
  }
  GameDataMgr::Instance()->generalData.Save();
}

void SettingSwitch::ShowOff(const std::string& btnName, Platform::Button* button) {
  const bool* isOn = Field(btnName);
  if (!isOn || !button) return;
  // Every switch has a child "off", so it is looked for under its own button.
  if (Platform::Transform* off = button->transform()->Find(kOff)) off->gameObject()->SetActive(!*isOn);
}
