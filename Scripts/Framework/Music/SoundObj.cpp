/*
 * Plays a clip on a pooled object and returns that object to PoolMgr afterwards. Init starts
 * playback and, if asked to recycle, the Recycle wait, which ends in Finish; with no player or
 * clip, Init goes to Finish at once.
 */
#include "Scripts/Framework/Music/SoundObj.h"

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Scripts/Framework/Pool/PoolMgr.h"

void SoundObj::Awake() { audioSource = gameObject()->GetComponent<Platform::AudioSource>(); }

void SoundObj::Init(std::shared_ptr<Platform::AudioClip> clip, float soundValue, bool isRecycle, bool isLoop,
                    std::function<void()> complete) {
  completeAction = std::move(complete);
  // A player taken back from the pool while it still played must not be parked by its old wait.
  if (playRoutine) StopCoroutine(playRoutine);
  playRoutine = {};
  Platform::AudioSource* player = audioSource.Get();
  if (!player || !clip) {
    Finish();
    return;
  }
  player->Stop();
  // Read before the clip is moved into the player, since the pointer is empty after that.
  const float length = clip->length();
  player->SetClip(std::move(clip));
  player->SetLoop(isLoop);
  player->SetVolume(soundValue);
  player->Play();
  if (isRecycle) playRoutine = StartCoroutine(Recycle(length));
}

Platform::Routine SoundObj::Recycle(float seconds) {
  co_await Platform::WaitForSeconds(seconds);
  // Cleared first, so a later Init does not try to stop a routine that has already run out.
  playRoutine = {};
  Finish();
}

void SoundObj::Finish() {
  if (completeAction) {
    // Moved out before the call, so it runs at most once and an action set during the call is not
    // wiped.
    auto complete = std::move(completeAction);
    completeAction = nullptr;
    complete();
  }
  PoolMgr::Instance()->PushObj(gameObject());
}
