#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/Singleton/BaseManager.h"

namespace Platform {
class AudioClip;
class AudioSource;
}  // namespace Platform

// One background music track on a player object that survives scene loads, and any number of
// short effects, each on a pooled player (SoundObj) that parks itself when its clip is over.
// Clips come from the bundle "audiomusic" by name. The player's music and sound switches decide:
// with music off nothing starts music, with sound off effect requests are dropped.
class MusicMgr : public BaseManager<MusicMgr> {
 public:
  using Switch = std::function<bool()>;
  using SourceCallBack = std::function<void(Platform::AudioSource*)>;

  static constexpr const char* kBundle = "audiomusic";
  // The built-in template of an effect player.
  static constexpr const char* kSoundObjTemplate = "Sound/SoundObj";

  // Where the switches are read (the game passes its saved settings); both on by default.
  void SetSwitches(Switch musicOn, Switch soundOn);

  void PlayBgMusic(const std::string& name);
  void PlayBgMusic(std::shared_ptr<Platform::AudioClip> clip);
  void StopBgMusic();
  void PauseBgMusic();
  void ContinueBgMusic();
  // Moves the music back by `seconds`, to 0 at the least.
  void ReduceBgMusicTime(float seconds);
  void ChangeBgMusicValue(float volume);

  void PlaySound(const std::string& name, bool isLoop = false, bool isRecycle = true, bool isSync = true,
                 SourceCallBack callBack = nullptr);
  // The merge sound: "hecheng1" and "hecheng2" in turn, across games.
  void PlayFruitMusic();

  bool IsMusicEnd(float offsetTime = 0);
  float GetMusicLeftTime();
  float GetMusicPlayTime();
  float GetMusicLength(const std::shared_ptr<Platform::AudioClip>& clip);

  // The music player, or null before the first music request.
  Platform::AudioSource* MusicPlayer() const { return bkMusic.Get(); }

  // The next merge sound is the first one again (a new board).
  void ResetFruitMusic() { isPlayMusic1 = false; }

 private:
  friend class BaseManager<MusicMgr>;
  MusicMgr() = default;

  Platform::AudioSource* EnsureMusicPlayer();
  // Runs a query of the music player; an audio failure leaves a breadcrumb and gives `fallback`.
  template <class R, class Query>
  R Guarded(const char* operation, R fallback, Query query);

  Platform::WeakRef<Platform::AudioSource> bkMusic;
  float bkMusicValue = 1;
  float soundValue = 1;
  // Which merge sound comes next: false "hecheng1", true "hecheng2".
  bool isPlayMusic1 = false;
  Switch musicOn;
  Switch soundOn;
};
