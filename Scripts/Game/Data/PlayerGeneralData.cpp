/*
 * Keeps the player's record consistent between memory and the store. Load fills the fields listed
 * by Fields() and then calls Init(), which repairs the lengths and ranges that indexing relies on.
 * Methods that call Save() write the whole record, including changes that the unlock-only methods
 * left in memory. The board capture takes the game mode from GameDataMgr to choose its list.
 */
#include "Scripts/Game/Data/PlayerGeneralData.h"

#include <algorithm>
#include <string>

#include "Platform/Core/Log.h"
#include "Platform/Core/SaturatingAdd.h"
#include "Scripts/Game/Data/GameDataMgr.h"

const Platform::FieldTable& PlayerGeneralData::Fields() {
  using P = PlayerGeneralData;
  // A field missing from this table is neither saved nor loaded. Each string is the stored name,
  // so renaming one leaves the old saved value unread.
  static const Platform::RecordFields<P> table = Platform::RecordFields<P>()
                                                     .Add("isLoadOldData", &P::isLoadOldData)
                                                     .Add("backgroundid", &P::backgroundid)
                                                     .Add("themeid", &P::themeid)
                                                     .Add("bestscore", &P::bestscore)
                                                     .Add("watermelonnum", &P::watermelonnum)
                                                     .Add("curGameScore", &P::curGameScore)
                                                     .Add("normalGameScore", &P::normalGameScore)
                                                     .Add("challengeGameScore", &P::challengeGameScore)
                                                     .Add("shakepropnum", &P::shakepropnum)
                                                     .Add("themeLockList", &P::themeLockList)
                                                     .Add("bgLockList", &P::bgLockList)
                                                     .Add("fruitForceStates", &P::fruitForceStates)
                                                     .Add("fruitChallengeForceStates", &P::fruitChallengeForceStates)
                                                     .Add("newFruitId", &P::newFruitId)
                                                     .Add("newFruitChallengeId", &P::newFruitChallengeId)
                                                     .Add("isLoadGuide", &P::isLoadGuide)
                                                     .Add("isMusic", &P::isMusic)
                                                     .Add("isSound", &P::isSound)
                                                     .Add("isShake", &P::isShake)
                                                     .Add("seeswaAngle", &P::seeswaAngle)
                                                     .Add("seeswaAngularVelocity", &P::seeswaAngularVelocity)
                                                     .Add("hassavedata", &P::hassavedata);
  return table;
}

namespace {

// A lock list of another length than the game's (damaged data) keeps its first entries and takes
// the rest from the defaults, so every theme and background index stays valid.
void KeepLength(std::vector<bool>& list, const std::vector<bool>& defaults, const char* name) {
  if (list.size() == defaults.size()) return;
  Platform::Log::Error(std::string("PlayerGeneralData: ") + name + " was loaded with " + std::to_string(list.size()) +
                       " entries instead of " + std::to_string(defaults.size()) +
                       "; the missing ones take their defaults.");
  // For the ten themes, a list of 8 keeps its 8 and gains defaults 8 and 9 (false, true); a list
  // of 12 is cut to 10 and gains nothing; an empty list becomes the defaults.
  const size_t kept = std::min(list.size(), defaults.size());
  list.resize(kept);
  list.insert(list.end(), defaults.begin() + static_cast<std::ptrdiff_t>(kept), defaults.end());
}

// A bad index goes to 0, not to the nearest end: with last 9, both -1 and 10 become 0.
void KeepInRange(int& value, int last, const char* name) {
  if (value >= 0 && value <= last) return;
  Platform::Log::Error(std::string("PlayerGeneralData: ") + name + " " + std::to_string(value) +
                       " was loaded, outside 0.." + std::to_string(last) + "; 0 is used.");
  value = 0;
}

}  // namespace

void PlayerGeneralData::Init() {
  // A fresh record supplies the member initialisers as the reference for lengths and entries;
  // building it reads nothing from the store. The repairs below stay in memory until something
  // saves.
  const PlayerGeneralData defaults;
  KeepLength(themeLockList, defaults.themeLockList, "themeLockList");
  KeepLength(bgLockList, defaults.bgLockList, "bgLockList");
  // The limit comes from the default list, so ten themes give 0..9 and a longer default list
  // widens the range by itself.
  KeepInRange(themeid, static_cast<int>(defaults.themeLockList.size()) - 1, "themeid");
  KeepInRange(backgroundid, static_cast<int>(defaults.bgLockList.size()) - 1, "backgroundid");
  if (shakepropnum < 0) {
    Platform::Log::Error("PlayerGeneralData: shakepropnum " + std::to_string(shakepropnum) + " was loaded; 0 is used.");
    shakepropnum = 0;
  }
}

void PlayerGeneralData::SetThemeLockList(int index) {
  if (index < 0 || index >= static_cast<int>(themeLockList.size())) return;
  themeLockList[static_cast<size_t>(index)] = false;
  themeid = index;
  Save();
}

// The change reaches the store only with the next Save(), so several unlocks can share one write.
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
  // The saturating sum keeps a large num from overflowing the int, then max stops at zero: 3 props
  // and num -5 give 0, not -2.
  shakepropnum = std::max(0, Platform::SaturatingAdd(shakepropnum, num));
  Save();
}

void PlayerGeneralData::SaveCurScore(int score) {
  curGameScore = score;
  // curGameScore is set before this test, so a new best writes both scores at once. A score equal
  // to or below the best stays in memory until the next Save().
  if (score > bestscore) {
    bestscore = score;
    Save();
  }
}

void PlayerGeneralData::SaveAllFruitState(std::span<const IFruitBody* const> fruits) {
  // Any mode other than classic uses the challenge list. The reference makes the code below fill
  // the member itself; the other mode's board is left as it was.
  std::vector<FruitForceState>& board =
      !GameDataMgr::Instance()->IsClassic() ? fruitChallengeForceStates : fruitForceStates;
  // The capture replaces the old board, so an empty span stores an empty one.
  board.clear();
  board.reserve(fruits.size());
  for (const IFruitBody* fruit : fruits) {
    if (!fruit) continue;
    FruitForceState state;
    state.fruitId = fruit->fruitId();
    state.order = fruit->order();
    const Platform::Vector2 position = fruit->position();
    state.fruitPositionX = position.x;
    state.fruitPositionY = position.y;
    state.fruitRotarion = fruit->rotation();
    const Platform::Vector2 velocity = fruit->velocity();
    state.velocityX = velocity.x;
    state.velocityY = velocity.y;
    state.angularVelocity = fruit->angularVelocity();
    board.push_back(state);
  }
  Save();
}
