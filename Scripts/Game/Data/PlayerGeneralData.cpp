#include "Scripts/Game/Data/PlayerGeneralData.h"

#include <algorithm>

void PlayerGeneralData::Save() {}

void PlayerGeneralData::Load() { Init(); }

void PlayerGeneralData::SetThemeLockList(int index) {
  if (index < 0 || index >= static_cast<int>(themeLockList.size())) return;
  themeLockList[static_cast<size_t>(index)] = false;
  themeid = index;
  Save();
}

void PlayerGeneralData::UnlockThemeLockList(int index) {
  if (index < 0 || index >= static_cast<int>(themeLockList.size())) return;
  themeLockList[static_cast<size_t>(index)] = false;
}

void PlayerGeneralData::SetBgLockList(int index) {
  if (index < 0 || index >= static_cast<int>(bgLockList.size())) return;
  bgLockList[static_cast<size_t>(index)] = false;
  backgroundid = index;
  Save();
}

void PlayerGeneralData::UnlockBgLockList(int index) {
  if (index < 0 || index >= static_cast<int>(bgLockList.size())) return;
  bgLockList[static_cast<size_t>(index)] = false;
}

void PlayerGeneralData::ChangeShakePropNum(int num) {
  shakepropnum = std::max(0, shakepropnum + num);
  Save();
}

void PlayerGeneralData::SaveCurScore(int score) {
  curGameScore = score;
  if (score > bestscore) {
    bestscore = score;
    Save();
  }
}
