#pragma once
#include <string>

namespace Platform {
class Button;
}

// The three switches the pause and settings panels share: background music, sound effects and
// vibration, each a button whose child "off" shows while the switch is off. The switches live in
// the player's record and every press is saved at once.
class SettingSwitch {
 public:
  static constexpr const char* kMusicBtn = "musicBtn";
  static constexpr const char* kSoundBtn = "soundBtn";
  static constexpr const char* kShakeBtn = "shakeBtn";
  static constexpr const char* kOff = "off";
  static constexpr const char* kMusic = "bgm1";

  // Whether `btnName` is one of the three switch buttons.
  static bool IsSwitch(const std::string& btnName);
  // Flips the switch of `btnName`, shows its "off" on `button`, starts or stops the music for
  // the music switch, then saves the record. Not a switch: nothing happens.
  static void Press(const std::string& btnName, Platform::Button* button);
  // Shows the "off" child of `button` exactly when the switch of `btnName` is off.
  static void ShowOff(const std::string& btnName, Platform::Button* button);

 private:
  static bool* Field(const std::string& btnName);
};
