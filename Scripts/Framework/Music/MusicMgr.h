#pragma once
#include <string>

#include "Scripts/Framework/Singleton/BaseManager.h"

// Background music and pooled sound effects, under the player's switches.
class MusicMgr : public BaseManager<MusicMgr> {
 public:
  void PlayBgMusic(const std::string& name) { (void)name; }
  void StopBgMusic() {}

 private:
  friend class BaseManager<MusicMgr>;
  MusicMgr() = default;
};
