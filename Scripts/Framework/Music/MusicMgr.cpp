/*
 * Runs the music on one weakly held player made on demand, and plays effects on players borrowed
 * from PoolMgr. Clips requested by name come back through an ABResMgr callback, which applies the
 * stored volume before playback starts. The control methods act on the player if there is one;
 * without it they do nothing, except that a new volume is remembered. Time queries and the rewind
 * go through Guarded, which turns a standard exception into a fallback value.
 */
#include "Scripts/Framework/Music/MusicMgr.h"

#include <algorithm>
#include <exception>

#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Scripts/Framework/Music/SoundObj.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"

using Platform::AudioClip;
using Platform::AudioSource;

void MusicMgr::SetSwitches(Switch music, Switch sound) {
  musicOn = std::move(music);
  soundOn = std::move(sound);
}

AudioSource* MusicMgr::EnsureMusicPlayer() {
  // The reference is weak, so a player destroyed elsewhere reads as null and is made again here.
  if (AudioSource* player = bkMusic.Get()) return player;
  Platform::GameObject* object = Platform::GameObject::Create("BKMusic");
  Platform::DontDestroyOnLoad(object);
  AudioSource* player = object->AddComponent<AudioSource>();
  bkMusic = player;
  return player;
}

void MusicMgr::PlayBgMusic(const std::string& name) {
  if (musicOn && !musicOn()) return;
  EnsureMusicPlayer();
  ABResMgr::Instance()->LoadResAsync<AudioClip>(
      kBundle, name,
      [this](std::shared_ptr<AudioClip> clip) {
        // Looked up afresh because the load may finish after the player is gone. The volume is
        // also read now, so a change made during the load counts.
        AudioSource* player = bkMusic.Get();
        if (!player || !clip) return;
        player->SetClip(std::move(clip));
        player->SetLoop(true);
        player->SetVolume(bkMusicValue);
        player->Play();
      },
      false);
}

void MusicMgr::PlayBgMusic(std::shared_ptr<AudioClip> clip) {
  if (musicOn && !musicOn()) return;
  AudioSource* player = EnsureMusicPlayer();
  player->SetClip(std::move(clip));
  // A clip handed in directly plays once from its start, while a track requested by name loops.
  player->SetLoop(false);
  player->SetVolume(bkMusicValue);
  player->SetTime(0);
  player->Play();
}

void MusicMgr::StopBgMusic() {
  if (AudioSource* player = bkMusic.Get()) player->Stop();
}

void MusicMgr::PauseBgMusic() {
  if (AudioSource* player = bkMusic.Get()) player->Pause();
}

void MusicMgr::ContinueBgMusic() {
  if (AudioSource* player = bkMusic.Get()) {
    // A paused track resumes where it stood, a stopped one is started, and one already playing is
    // left alone.
    if (player->isPaused()) {
      player->UnPause();
    } else if (!player->isPlaying()) {
      player->Play();
    }
  }
}

template <class R, class Query>
R MusicMgr::Guarded(const char* operation, R fallback, Query query) {
  try {
    return query();
  } catch (const std::exception&) {
    Platform::CrashReporter::Log(operation);
    return fallback;
  }
}

void MusicMgr::ReduceBgMusicTime(float seconds) {
  Guarded("ReduceBgMusicTime", 0, [&] {
    // Going back 5 seconds from second 2 gives max(0, -3), so the track restarts at 0. The
    // returned 0 only satisfies Guarded, which needs a result type.
    if (AudioSource* player = bkMusic.Get()) player->SetTime(std::max(0.0f, player->time() - seconds));
    return 0;
  });
}

void MusicMgr::ChangeBgMusicValue(float volume) {
  bkMusicValue = volume;
  if (AudioSource* player = bkMusic.Get()) player->SetVolume(volume);
}

void MusicMgr::PlaySound(const std::string& name, bool isLoop, bool isRecycle, bool isSync, SourceCallBack callBack) {
  if (soundOn && !soundOn()) return;
  ABResMgr::Instance()->LoadResAsync<AudioClip>(
      kBundle, name,
      [this, isLoop, isRecycle, callBack = std::move(callBack)](std::shared_ptr<AudioClip> clip) {
        // Taken only once the clip request is answered, so a pending load holds no player. At the
        // pool's limit this may be one still sounding, which Init then restarts.
        Platform::GameObject* object = PoolMgr::Instance()->GetObj(kSoundObjTemplate);
        SoundObj* sound = object ? object->GetComponent<SoundObj>() : nullptr;
        if (!sound) return;
        sound->Init(std::move(clip), soundValue, isRecycle, isLoop);
        if (callBack) callBack(sound->audioSource.Get());
      },
      isSync);
}

void MusicMgr::PlayFruitMusic() {
  PlaySound(isPlayMusic1 ? "hecheng2" : "hecheng1");
  // Flips even when the sound switch made PlaySound return early, so the alternation follows
  // merges, not sounds heard.
  isPlayMusic1 = !isPlayMusic1;
}

bool MusicMgr::IsMusicEnd(float offsetTime) {
  return Guarded("IsMusicEnd", true, [&] {
    AudioSource* player = bkMusic.Get();
    if (!player || !player->gameObject()->activeInHierarchy() || !player->clip()) return true;
    const float position = player->time();
    // With a 60 second clip and an offset of 2, this holds from second 58 on. Position 0 counts as
    // ended too.
    return position >= player->clip()->length() - offsetTime || position == 0;
  });
}

float MusicMgr::GetMusicLeftTime() {
  return Guarded("GetMusicLeftTime", 0.0f, [&] {
    AudioSource* player = bkMusic.Get();
    if (!player || !player->clip() || !player->isPlaying()) return 0.0f;
    return player->clip()->length() - player->time();
  });
}

float MusicMgr::GetMusicPlayTime() {
  return Guarded("GetMusicPlayTime", 0.0f, [&] {
    AudioSource* player = bkMusic.Get();
    if (!player || !player->clip() || !player->isPlaying()) return 0.0f;
    return player->time();
  });
}

float MusicMgr::GetMusicLength(const std::shared_ptr<AudioClip>& clip) {
  return Guarded("GetMusicLength", 0.0f, [&] { return clip ? clip->length() : 0.0f; });
}
