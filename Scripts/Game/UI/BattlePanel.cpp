/*
 * Runs the play field. It holds the waiting fruit (curFruit) and the fruits on the board
 * (fruitList) and acts mostly on events it listens to while shown. Init or Restart prepares the
 * board and switches the battle to Playing; then a press aims the waiting fruit, the release moves
 * it to the list, and the re-armed click area brings the next one. GameEnd writes the board to the
 * record, from which Init rebuilds it. Both holders are weak references, so a fruit is looked up
 * again at each use.
 */
#include "Scripts/Game/UI/BattlePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Platform/Assets/GameObjectTemplate.h"
#include "Platform/Assets/Instantiate.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/SaturatingAdd.h"
#include "Platform/Core/World.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/Render/SpriteAtlas.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/RectTransformUtility.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Res/ABResMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Battle/Guide.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Data/StoredNumber.h"
#include "Scripts/Game/Effects/ParticleMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/BattleClickPanel.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/PausePanel.h"

// Ties each member to a field name; the table is static, built on the first call and shared by all
// panels.
const Platform::FieldTable& BattlePanel::Fields() {
  static const Platform::RecordFields<BattlePanel> table = Platform::RecordFields<BattlePanel>()
                                                               .Add("spawnPos", &BattlePanel::spawnPos)
                                                               .Add("fruitParent", &BattlePanel::fruitParent)
                                                               .Add("failLine", &BattlePanel::failLine)
                                                               .Add("bottomTrans", &BattlePanel::bottomTrans)
                                                               .Add("bottom2Trans", &BattlePanel::bottom2Trans)
                                                               .Add("seeswaObj", &BattlePanel::seeswaObj)
                                                               .Add("leftwallTrans", &BattlePanel::leftwallTrans)
                                                               .Add("rightwallTrans", &BattlePanel::rightwallTrans);
  return table;
}

// Looks the controls up anew at each show. The users of these members test each reference first,
// so a missing control costs only its own picture or text.
void BattlePanel::FindControls() {
  bgImg = GetControl<Platform::Image>("bgImg");
  bg2Img = GetControl<Platform::Image>("bgImg2");
  bottomBgImg = GetControl<Platform::Image>("bottomBgImg");
  bottomBgImg2 = GetControl<Platform::Image>("bottomBgImg2");
  bottomBgImg3 = GetControl<Platform::Image>("bottomBgImg3");
  adImg = GetControl<Platform::Image>("adImg");
  scoreText = GetControl<Platform::Text>("scoreText");
  propNumText = GetControl<Platform::Text>("propNumText");
  fpsText = GetControl<Platform::Text>("fpsText");
  if (Platform::Image* click = GetControl<Platform::Image>("ClickImg"))
    clickPanel = click->gameObject()->GetComponent<BattleClickPanel>();
  if (Platform::Transform* clip = transform()->Find("JuiceClip"))
    juiceClip = Platform::RectTransformOf(clip->gameObject());
}

void BattlePanel::ShowMe() {
  FindControls();
  if (Platform::Text* fps = fpsText.Get()) fps->gameObject()->SetActive(false);
  RefreshBg();
  Listen(true);
  // The clip is fitted before the effects get it as their parent, so even the first burst is cut
  // at the floor line.
  if (Platform::RectTransform* clip = juiceClip.Get()) {
    FitJuiceClip();
    ParticleMgr::Instance()->SetEffectParent(clip);
  }
}

void BattlePanel::HideMe() {
  Listen(false);
  // Let go only while the effects still use this panel's clip; a parent set by someone else stays.
  if (ParticleMgr::Instance()->EffectParent() == juiceClip.Get()) ParticleMgr::Instance()->SetEffectParent(nullptr);
}

void BattlePanel::Listen(bool on) {
  // A show of the panel already shown adds nothing: a listener added twice would be called twice,
  // and every merge would score twice.
  if (on == isListening) return;
  isListening = on;
  // One list for both directions, so hiding removes exactly what showing added.
  EventCenter& events = *EventCenter::Instance();
  // Generic because the events carry different arguments: none, an int or a fruit.
  auto apply = [&events, on](E_EventType name, const auto& callback) {
    if (on) {
      events.AddEventListener(name, callback);
    } else {
      events.RemoveEventListener(name, callback);
    }
  };
  apply(E_EventType::E_GameState_Init, Callback<>(this, &BattlePanel::Init));
  apply(E_EventType::E_GameState_Playing, Callback<>(this, &BattlePanel::GameStart));
  apply(E_EventType::E_PointDown, Callback<>(this, &BattlePanel::OnPointDown));
  apply(E_EventType::E_PointUp, Callback<>(this, &BattlePanel::OnPointUp));
  apply(E_EventType::E_PointEnd, Callback<>(this, &BattlePanel::OnPointEnd));
  apply(E_EventType::E_GameEnd, Callback<>(this, &BattlePanel::GameEnd));
  apply(E_EventType::E_Continue, Callback<>(this, &BattlePanel::GameContinue));
  apply(E_EventType::E_Restart, Callback<>(this, &BattlePanel::Restart));
  apply(E_EventType::E_AddScore, Callback<int>(this, &BattlePanel::AddScore));
  apply(E_EventType::E_RecycleFruit, Callback<FruitItem*>(this, &BattlePanel::RecycleFruit));
  apply(E_EventType::E_AddFruit, Callback<FruitItem*>(this, &BattlePanel::AddFruit));
}

// Leaves out fruits destroyed since they were listed. The pointers are plain, so the result is for
// use at once and not for keeping.
std::vector<FruitItem*> BattlePanel::FruitList() const {
  std::vector<FruitItem*> fruits;
  for (const auto& fruit : fruitList)
    if (FruitItem* item = fruit.Get()) fruits.push_back(item);
  return fruits;
}

FruitItem* BattlePanel::CurFruit() const { return curFruit.Get(); }

// The part of a fresh board that Init and Restart share. Drop stamps begin at 0 again;
// RestoreBoard later moves orderIndex past the restored fruits.
void BattlePanel::ResetBoard() {
  MusicMgr::Instance()->ResetFruitMusic();
  orderIndex = 0;
  isMove = false;
  isUsingProp = false;
  if (BattleClickPanel* click = clickPanel.Get()) click->Init();
}

// Builds the current mode's board from the record. The guide is decided first, because isGuide
// makes a waiting fruit spawn hidden and stops the scoring. Old fruits are cleared before saved
// ones are added, and Playing is announced last, when the board is complete; GameStart then makes
// a waiting fruit if none was restored.
void BattlePanel::Init() {
  StartGuideIfDue();
  ResetBoard();
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  const bool classic = GameDataMgr::Instance()->IsClassic();
  record.curGameScore = classic ? record.normalGameScore : record.challengeGameScore;
  // Before the fruits come back, so that they are placed over a plank that already has its stored
  // angle.
  if (!classic) ResetSeeswa();
  ShowScore(record.curGameScore);
  if (FailLine* line = failLine.Get()) line->Init();
  ClearAllFruit();
  RefreshPropNum();
  const std::vector<FruitForceState>& saved = classic ? record.fruitForceStates : record.fruitChallengeForceStates;
  if (!saved.empty()) RestoreBoard(saved, classic ? record.newFruitId : record.newFruitChallengeId);
  BattleMgr::Instance()->ChangeGameState(E_GameState::Playing);
}

// Starts over without reading the saved board. The seesaw's stored angle and speed are set to 0
// before ResetSeeswa, since that call copies them from the record to the body.
void BattlePanel::Restart() {
  ResetBoard();
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  ShowScore(record.curGameScore);
  if (FailLine* line = failLine.Get()) line->Init();
  ClearAllFruit();
  record.seeswaAngle = 0;
  record.seeswaAngularVelocity = 0;
  ResetSeeswa();
  RefreshPropNum();
  BattleMgr::Instance()->ChangeGameState(E_GameState::Playing);
}

// The guide is due only in classic mode, for a record with no guide shown, no save data and no
// saved board, so the demonstration has the box to itself.
void BattlePanel::StartGuideIfDue() {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  if (record.isLoadGuide || record.hassavedata || !GameDataMgr::Instance()->IsClassic() ||
      !record.fruitForceStates.empty())
    return;
  // Raised before the template arrives: a waiting fruit made in the meantime has to start hidden,
  // and nothing may score yet.
  isGuide = true;
  // Saved before the template is asked for, so the guide never shows twice.
  record.isLoadGuide = true;
  record.Save();
  Platform::WeakRef<BattlePanel> self = this;
  ABResMgr::Instance()->LoadResAsync<Platform::GameObjectTemplate>(
      Guide::kBundle, Guide::kTemplate,
      [self](std::shared_ptr<Platform::GameObjectTemplate> tpl) {
        BattlePanel* panel = self.Get();
        if (!panel || !panel->gameObject()->activeInHierarchy()) return;
        // A failed load and a template without a Guide both end in the branch below.
        Platform::GameObject* object = tpl ? Platform::Instantiate(*tpl, panel->transform()) : nullptr;
        Guide* guide = object ? object->GetComponent<Guide>() : nullptr;
        if (!guide) {
          // Nothing would ever end the guide: score this battle normally.
          Platform::Log::Error("The guide could not be shown; the battle goes on without it");
          if (object) Platform::Destroy(object);
          panel->isGuide = false;
          return;
        }
        guide->transform()->SetLocalPosition({0, 0, 0});
        // Lets the demonstration drop from the height at which the player's own fruits wait.
        if (Platform::Transform* spawn = panel->spawnPos.Get()) guide->SetDropHeight(spawn->position().y);
        guide->StartDrop([self] {
          BattlePanel* owner = self.Get();
          if (!owner) return;
          owner->isGuide = false;
          // The player's own fruit, kept out of sight while the demonstration played, pops in.
          if (FruitItem* waiting = owner->curFruit.Get()) waiting->DoScale();
        });
      },
      true);
}

void BattlePanel::GameStart() {
  MusicMgr::Instance()->PlaySound("pop");
  // After a restored board curFruit is usually there already; a second one would take its place
  // and leave the first without an owner.
  if (!curFruit) CreateRandomFruit();
}

void BattlePanel::OnPointDown() { isMove = true; }

// Moves the fruit from waiting to dropped. curFruit is emptied first, which lets OnPointEnd ask
// for the next one. With no waiting fruit, as when its load has not finished, only the aiming
// ends.
void BattlePanel::OnPointUp() {
  isMove = false;
  FruitItem* fruit = curFruit.Get();
  curFruit = nullptr;
  if (!fruit) return;
  fruitList.emplace_back(fruit);
  MusicMgr::Instance()->PlaySound("xiu");
  // Stamps count up with each drop: 0, 1, 2 on a new board. The fruit has its stamp before OnPut
  // starts the drop.
  fruit->SetOrder(orderIndex++);
  fruit->OnPut();
  // A size without an entry in the score table adds nothing.
  if (auto it = ConstValue::FruitScore.find(fruit->CurFruitId); it != ConstValue::FruitScore.end())
    AddScore(it->second);
}

void BattlePanel::OnPointEnd() {
  if (!curFruit) CreateRandomFruit();
}

void BattlePanel::AddScore(int score) {
  if (isGuide) return;
  int& total = BattleMgr::Instance()->CurScore;
  // Stops at the end of the int range instead of overflowing: 2147483640 + 20 gives 2147483647.
  total = Platform::SaturatingAdd(total, score);
  ShowScore(BattleMgr::Instance()->CurScore);
}

// Ignored during the guide, so fruits of the demonstration are not saved with the board. A fruit
// already listed is not added again, or it would be saved and recycled twice.
void BattlePanel::AddFruit(FruitItem* item) {
  if (isGuide || !item) return;
  if (std::find(fruitList.begin(), fruitList.end(), item) != fruitList.end()) return;
  fruitList.emplace_back(item);
}

// Only takes the fruit off the list; one that is not listed, such as the waiting fruit, is no
// error.
void BattlePanel::RecycleFruit(FruitItem* item) {
  auto it = std::find(fruitList.begin(), fruitList.end(), item);
  if (it != fruitList.end()) fruitList.erase(it);
}

// Stores the running board and then clears it. The order is fixed: the waiting fruit's size and
// the list must be read before ClearAllFruit empties both.
void BattlePanel::GameEnd() {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  const FruitItem* waiting = curFruit.Get();
  // None records that no fruit was waiting; RestoreBoard then draws a random size.
  const E_FruitId waitingId = waiting ? waiting->CurFruitId : E_FruitId::None;
  if (GameDataMgr::Instance()->IsClassic()) {
    record.newFruitId = waitingId;
    record.normalGameScore = record.curGameScore;
  } else {
    record.newFruitChallengeId = waitingId;
    record.challengeGameScore = record.curGameScore;
    // The seesaw comes back level.
    record.seeswaAngle = 0;
    record.seeswaAngularVelocity = 0;
  }
  record.SaveAllFruitState(FruitList());
  ClearAllFruit();
  isMove = false;
}

namespace {

// The stamps of a rebuilt board: one per saved entry, and the stamp of the next drop, which is
// the last entry's order + 1. A merged fruit keeps the older stamp but is listed last, so the
// last entry is not always the newest: each entry gets its rank by saved order (equal orders
// share one), counted down from the last entry's order, so the restored fruits keep their
// relative age and all lie below the next drop.
struct BoardStamps {
  // Has the length and the indexes of the saved list, including entries that RestoreBoard leaves
  // out.
  std::vector<int> restored;
  int next = 0;
};

// Example: the saved orders 3, 8, 5 have the ranks 0, 2, 1. The last entry's order is 5, so the
// stamps are 3, 5, 4 and the next drop gets 6.
BoardStamps StampsOf(const std::vector<FruitForceState>& saved) {
  std::vector<int> orders;
  for (const FruitForceState& entry : saved) orders.push_back(entry.order);
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  const auto ranks = static_cast<std::int64_t>(orders.size());
  // 64 bits wide, so the arithmetic below cannot overflow on damaged orders. With nothing saved,
  // -1 makes the next stamp 0.
  std::int64_t newest = saved.empty() ? -1 : saved.back().order;
  // Stamps that damaged data put near the ends of the int range would overflow as drops count on.
  constexpr std::int64_t kRoom = std::numeric_limits<int>::max() / 2;
  if (newest > kRoom || newest - ranks < -kRoom) {
    Platform::Log::Error("The saved board's order " + std::to_string(newest) +
                         " is out of range; its fruits are stamped from 0 in the same order");
    // Three distinct orders then get the stamps 0, 1 and 2, and the next drop gets 3.
    newest = ranks - 1;
  }
  BoardStamps stamps;
  for (const FruitForceState& entry : saved) {
    // Every entry's order is in the sorted list, so this finds its own position, and equal orders
    // find the same one.
    const auto rank = std::lower_bound(orders.begin(), orders.end(), entry.order) - orders.begin();
    stamps.restored.push_back(static_cast<int>(newest - (ranks - 1 - rank)));
  }
  stamps.next = static_cast<int>(newest + 1);
  return stamps;
}

}  // namespace

// Rebuilds the saved fruits, then the waiting one. An entry that cannot be used is logged and left
// out while the others are restored. The stamps are worked out for the full list beforehand, so
// index i still fits both lists after an entry was skipped.
void BattlePanel::RestoreBoard(const std::vector<FruitForceState>& saved, E_FruitId waitingId) {
  Platform::WeakRef<BattlePanel> self = this;
  const BoardStamps stamps = StampsOf(saved);
  for (size_t i = 0; i < saved.size(); ++i) {
    const FruitForceState& entry = saved[i];
    if (entry.fruitId == E_FruitId::None) {
      Platform::Log::Error("The saved board's fruit " + std::to_string(i) + " has no size; it is left out");
      continue;
    }
    if (const auto [field, value] = entry.UnusableNumber(); field) {
      // The physics would abort on it, and the board would come back every time.
      Platform::Log::Error("The saved board's fruit " + std::to_string(i) + " has an unusable " + field + " (" +
                           Platform::Log::Number(value) + "); it is left out");
      continue;
    }
    // Synchronous: the board is whole before the battle starts.
    PoolMgr::Instance()->GetObj(
        FruitItem::kBundle, FruitItem::kTemplate,
        [self, entry, stamp = stamps.restored[i]](Platform::GameObject* object) {
          BattlePanel* panel = self.Get();
          if (!object || !panel || !panel->gameObject()->activeInHierarchy()) return;
          FruitItem* fruit = object->GetComponent<FruitItem>();
          if (!fruit) return;
          fruit->transform()->SetParent(panel->fruitParent.Get(), false);
          fruit->Init(entry.fruitId);
          fruit->InitRigidbody2D(entry);
          fruit->isLock = false;
          fruit->SetOrder(stamp);
          panel->fruitList.emplace_back(fruit);
        },
        true);
  }
  if (waitingId == E_FruitId::None) waitingId = static_cast<E_FruitId>(Platform::Random::Range(1, 6));
  // Synchronous and without the pop-in, so that curFruit is set before Init announces Playing and
  // GameStart makes no second fruit.
  SpawnWaiting(waitingId, false, true);
  // Replaces the 0 from ResetBoard, so the next drop counts as newer than every restored fruit.
  if (!saved.empty()) orderIndex = stamps.next;
}

void BattlePanel::GameContinue() {
  // The line stays disarmed until the shake has made room.
  Platform::WeakRef<BattlePanel> self = this;
  // The true runs the shake in real time, so it also plays while the game's time scale is 0.
  UseShakeProp(true, [self] {
    if (BattlePanel* panel = self.Get())
      if (FailLine* line = panel->failLine.Get()) line->isStartCheck = true;
  });
}

// With a prop in stock a press shakes the box and takes one off the count; without one it asks for
// an ad. A press during a running shake does nothing, so no second prop is spent on it.
void BattlePanel::OnShakeButton() {
  if (isUsingProp) return;
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  if (record.shakepropnum > 0) {
    UseShakeProp(false, nullptr);
    record.ChangeShakePropNum(-1);
    RefreshPropNum();
    return;
  }
  // The earned prop waits for the next press.
  Platform::WeakRef<BattlePanel> self = this;
  // The prop is added to the record even if the panel is gone when the reward comes; only the
  // display needs the panel.
  GoogleAdMobManager::Instance()->ShowRewardVideoView([self] {
    GameDataMgr::Instance()->generalData.ChangeShakePropNum(1);
    if (BattlePanel* panel = self.Get()) panel->RefreshPropNum();
  });
}

// Removes the unlocked Fruit_1 and Fruit_2 from the board and makes walls and floor pulse.
// complete runs when the floor's pulse ends, or at once without a floor; the floor can stand for
// all pieces because they share one duration and loop count. isTimeScale set to true means that
// the pulses ignore the time scale.
void BattlePanel::UseShakeProp(bool isTimeScale, std::function<void()> complete) {
  const bool classic = GameDataMgr::Instance()->IsClassic();
  Platform::Transform* bottom = (classic ? bottomTrans : bottom2Trans).Get();
  // The floor's picture pulses with its collider (both grow up from the box's bottom edge), so the
  // pile never floats over the wood; the walls' pictures are their children and follow anyway.
  Platform::Image* floorImage = (classic ? bottomBgImg : bottomBgImg3).Get();
  Platform::Transform* floorPicture = floorImage ? floorImage->transform() : nullptr;
  Platform::Transform* pulsing[] = {leftwallTrans.Get(), rightwallTrans.Get(), bottom, floorPicture};
  // A shake still running (a frozen one under a continue) ends first: two pulses on one piece
  // would leave it at a scale caught halfway.
  for (Platform::Transform* piece : pulsing)
    if (piece) Platform::Tween::Kill(piece, true);
  // Set after the kills above: finishing an old floor pulse can run its done, which clears this
  // flag.
  isUsingProp = true;
  DestroyFruit(E_FruitId::Fruit_1);
  DestroyFruit(E_FruitId::Fruit_2);
  constexpr float kPulseSeconds = 0.1f;
  // Each loop goes one way, so 8 loops make four trips out and back in 0.8 seconds. The number has
  // to be even, or the pieces would stay at 1.3.
  constexpr int kPulses = 8;
  auto pulse = [isTimeScale](Platform::Transform* target, Platform::Vector3 to) {
    return Platform::Tween::Scale(target, to, kPulseSeconds)
        .SetEase(Platform::Ease::OutQuart)
        .SetLoops(kPulses, Platform::LoopType::Yoyo)
        .SetUpdate(isTimeScale);
  };
  if (Platform::Transform* wall = leftwallTrans.Get()) pulse(wall, {1.3f, 1, 1});
  if (Platform::Transform* wall = rightwallTrans.Get()) pulse(wall, {1.3f, 1, 1});
  if (floorPicture) pulse(floorPicture, {1, 1.3f, 1});
  Platform::WeakRef<BattlePanel> self = this;
  // The flag is cleared before complete runs, so complete finds the shake finished.
  auto done = [self, complete = std::move(complete)] {
    if (BattlePanel* panel = self.Get()) panel->isUsingProp = false;
    if (complete) complete();
  };
  // Without a floor there is no tween to call done, and isUsingProp would stay set and block the
  // shake button.
  if (!bottom) {
    done();
    return;
  }
  pulse(bottom, {1, 1.3f, 1}).OnComplete(std::move(done));
}

// Walks from the back, so an erase moves only entries already looked at. Locked fruits are passed
// over.
void BattlePanel::DestroyFruit(E_FruitId fruitId) {
  for (size_t i = fruitList.size(); i-- > 0;) {
    FruitItem* fruit = fruitList[i].Get();
    if (!fruit || fruit->CurFruitId != fruitId || fruit->isLock) continue;
    // Off the list before it is recycled, so a parked fruit does not count as part of the board.
    // The list holds only references, so the fruit itself is still there for the lines below.
    fruitList.erase(fruitList.begin() + static_cast<std::ptrdiff_t>(i));
    // It leaves in a puff of its own juice (the burst is sized by the fruit).
    ParticleMgr::Instance()->PlayFruitParticle(fruit->CurFruitId, fruit->transform()->position());
    fruit->Recycle();
  }
}

// Finds the plank by its child name; null when the seesaw or that child is missing.
Platform::GameObject* BattlePanel::SeesawPlank() const {
  Platform::GameObject* seesaw = seeswaObj.Get();
  Platform::Transform* plank = seesaw ? seesaw->transform()->Find("seesawImg") : nullptr;
  return plank ? plank->gameObject() : nullptr;
}

// Puts the plank into the state stored in the record; a caller that wants it level sets the record
// to 0 first. Without a plank body the record is left as it is.
void BattlePanel::ResetSeeswa() {
  Platform::GameObject* plank = SeesawPlank();
  Platform::Rigidbody2D* body = plank ? plank->GetComponent<Platform::Rigidbody2D>() : nullptr;
  if (!body) return;
  // A stored value the physics cannot take starts the plank level and at rest, in the record too.
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  if (!IsUsableStoredNumber(record.seeswaAngle)) {
    Platform::Log::Error("The saved seesaw angle (" + Platform::Log::Number(record.seeswaAngle) +
                         ") is unusable; the seesaw starts level");
    record.seeswaAngle = 0;
  }
  if (!IsUsableStoredNumber(record.seeswaAngularVelocity)) {
    Platform::Log::Error("The saved seesaw angular velocity (" + Platform::Log::Number(record.seeswaAngularVelocity) +
                         ") is unusable; the seesaw starts at rest");
    record.seeswaAngularVelocity = 0;
  }
  body->SetRotation(record.seeswaAngle);
  body->SetAngularVelocity(record.seeswaAngularVelocity);
}

// The play field's buttons act only on a running battle: the frame after a loss, a pause or a press
// on home still shows them, before the panel that follows covers them.
bool BattlePanel::RefuseButton(const std::string& btnName) const {
  // Asked first because it writes its own log line, which names the scene being loaded.
  if (WatermelonSceneMgr::Instance()->RefuseWhileLoading(btnName)) return true;
  const BattleMgr& battle = *BattleMgr::Instance();
  if (battle.CurState() == E_GameState::Playing && battle.CurRunState() == E_GameRunningState::Play) return false;
  Platform::Log::Info(btnName + " refused: the battle is " + GameStateName(battle.CurState()) + ", " +
                      GameRunningStateName(battle.CurRunState()));
  return true;
}

// The check comes before the base call, so a refused press does not reach the base class either.
// Other buttons are passed on without it.
void BattlePanel::ClickBtn(const std::string& btnName) {
  if ((btnName == "adBtn" || btnName == "pauseBtn") && RefuseButton(btnName)) return;
  BasePanel::ClickBtn(btnName);
  if (btnName == "adBtn") {
    OnShakeButton();
  } else if (btnName == "pauseBtn") {
    // Paused before the panel is asked for, so the battle does not run on while it appears.
    BattleMgr::Instance()->GamePause();
    UIMgr::Instance()->ShowPanel<PausePanel>(E_UILayer::Middle);
  }
}

void BattlePanel::ClearAllFruit() {
  // The waiting fruit is not in fruitList until it is dropped, so it is recycled on its own.
  if (FruitItem* waiting = curFruit.Get()) waiting->Recycle();
  curFruit = nullptr;
  // Recycling parks the fruit in the pool and raises nothing, so the list is not touched meanwhile.
  const std::vector<FruitItem*> fruits = FruitList();
  fruitList.clear();
  for (FruitItem* fruit : fruits) fruit->Recycle();
}

// The request is not synchronous: curFruit can still be empty when this returns and is filled by
// the callback in SpawnWaiting.
void BattlePanel::CreateRandomFruit() {
  const auto id = static_cast<E_FruitId>(Platform::Random::Range(1, 6));
  Platform::Log::Info("CreateRandomFruit:" + FruitIdName(id));
  SpawnWaiting(id, true, false);
}

// Fetches a fruit from the pool and puts it at the spawn point as curFruit. popIn asks for the
// scale-in, but a running guide overrides it and hides the fruit. A panel destroyed or hidden
// before the fruit arrives does not take it.
void BattlePanel::SpawnWaiting(E_FruitId id, bool popIn, bool isSync) {
  Platform::WeakRef<BattlePanel> self = this;
  PoolMgr::Instance()->GetObj(
      FruitItem::kBundle, FruitItem::kTemplate,
      [self, id, popIn](Platform::GameObject* object) {
        BattlePanel* panel = self.Get();
        if (!object || !panel || !panel->gameObject()->activeInHierarchy()) return;
        FruitItem* fruit = object->GetComponent<FruitItem>();
        Platform::Transform* spawn = panel->spawnPos.Get();
        if (!fruit || !spawn) return;
        Platform::Transform* t = fruit->transform();
        // Parent before position: with false the fruit does not keep its world position, so a
        // later SetParent would move it away from the spawn point.
        t->SetParent(panel->fruitParent.Get(), false);
        // A fruit from the pool can still have the tilt of its last use.
        t->SetLocalRotation(0);
        t->SetPosition(spawn->position());
        fruit->Init(id);
        if (panel->isGuide) {
          // Out of sight under the demonstration, whose own fruit waits here; the guide's end
          // pops it in.
          t->SetLocalScale({0, 0, 0});
        } else if (popIn) {
          fruit->DoScale();
        }
        panel->curFruit = fruit;
        panel->KeepSpareFruit();
      },
      isSync);
}

void BattlePanel::KeepSpareFruit() {
  // A merge asks the pool for its new fruit without waiting; only a parked fruit is handed over
  // within that request, a new one comes a frame later. A merge returns two fruits and takes one,
  // so taking the waiting fruit is the one way the pool runs dry.
  const PoolData* pool = PoolMgr::Instance()->FindPool(FruitItem::kTemplate);
  // Nothing to do while a fruit is parked or the pool would not create one. A pool that does not
  // exist yet counts as empty.
  if (pool && (pool->Count() > 0 || !pool->NeedCreate())) return;
  // Taken and pushed straight back, which leaves one fruit parked.
  PoolMgr::Instance()->GetObj(
      FruitItem::kBundle, FruitItem::kTemplate,
      [](Platform::GameObject* object) { PoolMgr::Instance()->PushObj(object); }, true);
}

// The clip is fitted every frame because the floor's picture changes its height while the shake
// pulses it.
void BattlePanel::Update() {
  if (isMove && curFruit) Aim();
  FitJuiceClip();
}

// Moves the clip's lower edge to the floor line, so that effects are cut off there. Without a
// clip, its parent or the floor's picture nothing is done.
void BattlePanel::FitJuiceClip() {
  // The floor's pictures are drawn with the generator's ragged lip (grass, icing) above the floor
  // line: 70 of their 400 units.
  static constexpr float kLipShare = 70.0f / 400.0f;
  Platform::RectTransform* clip = juiceClip.Get();
  Platform::Image* floor = (GameDataMgr::Instance()->IsClassic() ? bottomBgImg : bottomBgImg3).Get();
  Platform::RectTransform* floorRect = floor ? Platform::RectTransformOf(floor->gameObject()) : nullptr;
  Platform::Transform* parent = clip ? clip->parent() : nullptr;
  if (!floorRect || !parent) return;
  Platform::Vector3 corners[4];
  floorRect->GetWorldCorners(corners);
  // Corners 0 and 1 are the lower left and the upper left. For a picture reaching from y = 0 to y
  // = 400 the line lies 70 below the top, at 330.
  const Platform::Vector3 line = corners[1] + (corners[0] - corners[1]) * kLipShare;
  Platform::Vector3 clipCorners[4];
  clip->GetWorldCorners(clipCorners);
  // Offsets are in the parent's units, measured from the clip's anchors.
  const float lift = parent->InverseTransformPoint(line).y - parent->InverseTransformPoint(clipCorners[0]).y;
  // Tiny differences are skipped, so a clip already in place is not changed again on each frame.
  if (std::abs(lift) < 1e-3f) return;
  // Changing only the y of offsetMin moves the lower edge; the other three edges stay.
  Platform::Vector2 offset = clip->offsetMin();
  offset.y += lift;
  clip->SetOffsetMin(offset);
}

// Moves the waiting fruit sideways to the pointer; its height stays. Update has already checked
// that curFruit is set, and this method relies on it.
void BattlePanel::Aim() {
  FruitItem* fruit = curFruit.Get();
  Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
  Platform::RectTransform* canvasRect = canvas ? Platform::RectTransformOf(canvas->gameObject()) : nullptr;
  Platform::RectTransform* fruitRect = Platform::RectTransformOf(fruit->gameObject());
  if (!canvasRect || !fruitRect) return;
  Platform::Vector2 local;
  if (!Platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, Platform::Input::mousePosition(),
                                                                          UIMgr::Instance()->CurCamera(), local))
    return;
  // The limits are measured from the canvas centre. With a canvas 1000 wide and a fruit 200 wide
  // at scale 1, x runs from -400 to 400.
  const float halfCanvas = canvasRect->rect().width / 2;
  const float halfFruit = fruitRect->rect().width / 2 * fruit->transform()->localScale().x;
  // std::clamp needs a lower bound that is not above the upper one. A fruit wider than the canvas
  // would swap them (canvas 100, fruit 140: 20 and -20); the max then makes both 20.
  const float x = std::clamp(local.x, halfFruit - halfCanvas, std::max(halfFruit - halfCanvas, halfCanvas - halfFruit));
  Platform::Vector2 at = fruitRect->anchoredPosition();
  at.x = x;
  fruitRect->SetAnchoredPosition(at);
}

void BattlePanel::ShowScore(int score) {
  if (Platform::Text* text = scoreText.Get()) text->SetText(std::to_string(score));
}

// The number and the ad picture take turns: with 2 props the button shows 2, with none it shows
// the ad picture.
void BattlePanel::RefreshPropNum() {
  const int num = GameDataMgr::Instance()->generalData.shakepropnum;
  if (Platform::Text* text = propNumText.Get()) {
    text->SetText(std::to_string(num));
    text->gameObject()->SetActive(num > 0);
  }
  if (Platform::Image* ad = adImg.Get()) ad->gameObject()->SetActive(num <= 0);
}

// Loads the pictures, then switches between the scenery of the two modes. Classic picture names
// come from backgroundid: 4 gives bg4_2 for the back and bg4_1 for the floor. The other mode's
// pictures have fixed names and are asked for in classic mode too.
void BattlePanel::RefreshBg() {
  const bool classic = GameDataMgr::Instance()->IsClassic();
  const int backgroundid = GameDataMgr::Instance()->generalData.backgroundid;
  const std::string bg = "bg" + std::to_string(backgroundid);
  Platform::WeakRef<BattlePanel> self = this;
  // The sprite name is kept by value, since the callback may run after this method has returned.
  // image says which member to fill and is resolved only then, so a picture that has gone is
  // skipped.
  auto apply = [self](const char* atlasName, std::string sprite,
                      Platform::WeakRef<Platform::Image> BattlePanel::*image) {
    ABResMgr::Instance()->LoadResAsync<Platform::SpriteAtlas>(
        "spriteatlas", atlasName,
        [self, sprite, image](std::shared_ptr<Platform::SpriteAtlas> atlas) {
          BattlePanel* panel = self.Get();
          if (!atlas || !panel || !panel->gameObject()->activeInHierarchy()) return;
          if (Platform::Image* target = (panel->*image).Get()) target->SetSprite(atlas->GetSprite(sprite));
        },
        true);
  };
  apply("GameBgAtlas", bg + "_2", &BattlePanel::bgImg);
  apply("GameBottomBgAtlas", bg + "_1", &BattlePanel::bottomBgImg);
  apply("GameBgAtlas", "bc1", &BattlePanel::bg2Img);
  apply("GameBottomBgAtlas", "bc1_d", &BattlePanel::bottomBgImg3);

  auto setActive = [](Platform::GameObject* object, bool active) {
    if (object) object->SetActive(active);
  };
  if (Platform::Image* image = bgImg.Get()) setActive(image->gameObject(), classic);
  // The floor's parent is switched, not the floor alone, so whatever else hangs under it goes
  // along.
  if (Platform::Transform* bottom = bottomTrans.Get())
    if (Platform::Transform* box = bottom->parent()) setActive(box->gameObject(), classic);
  if (Platform::Image* image = bg2Img.Get()) setActive(image->gameObject(), !classic);
  setActive(seeswaObj.Get(), !classic);
  if (Platform::Transform* bottom = bottom2Trans.Get())
    if (Platform::Transform* box = bottom->parent()) setActive(box->gameObject(), !classic);
  if (classic) {
    // Backgrounds 0 and 3 go without the extra floor picture; the others show it with their own
    // sprite, such as bg4_3.
    const bool plain = backgroundid == 0 || backgroundid == 3;
    if (Platform::Image* image = bottomBgImg2.Get()) setActive(image->gameObject(), !plain);
    if (!plain) apply("GameBgDesAtlas", bg + "_3", &BattlePanel::bottomBgImg2);
  }
}
