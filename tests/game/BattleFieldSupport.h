#pragma once
// The game booted to its play field, with a finger on the click area.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameTestSupport.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Input.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Effects/FruitParticleObj.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/BattlePanel.h"

// Where a rectangle's corners reach, in world units.
struct Extent {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  float Width() const { return maxX - minX; }
};

inline Extent ExtentOf(const Platform::Transform* t) {
  Platform::Vector3 corners[4];
  Platform::RectTransformOf(t->gameObject())->GetWorldCorners(corners);
  Extent e{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
  for (const Platform::Vector3& c : corners) {
    e.minX = std::min(e.minX, c.x);
    e.maxX = std::max(e.maxX, c.x);
    e.minY = std::min(e.minY, c.y);
    e.maxY = std::max(e.maxY, c.y);
  }
  return e;
}

class BattleField : public GameTest {
 protected:
  // Starts a battle of `mode` (0 classic, 1 challenge) the way the lobby does and finds the panel.
  void Enter(int mode) {
    Listen();
    GameDataMgr::Instance()->gamemode = mode;
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
    Frames(10);
    UIMgr::Instance()->GetPanel<BattlePanel>([this](BattlePanel* p) { panel = p; });
  }
  void Listen() {
    if (listening) return;
    listening = true;
    EventCenter& events = *EventCenter::Instance();
    events.AddEventListener(E_EventType::E_PointDown, Callback<>::Bind(this, [this] { ++pointDowns; }));
    events.AddEventListener(E_EventType::E_PointEnd, Callback<>::Bind(this, [this] { ++pointEnds; }));
    // The board as the set-up left it, before any physics step moved it.
    events.AddEventListener(
        E_EventType::E_GameState_Playing, Callback<>::Bind(this, [this] {
          UIMgr::Instance()->GetPanel<BattlePanel>([this](BattlePanel* p) { atStart = Capture(*p); });
          scoreAtStart = GameDataMgr::Instance()->generalData.curGameScore;
        }));
  }
  // Each listed fruit as the saved board describes it.
  static std::vector<FruitForceState> Capture(const BattlePanel& field) {
    std::vector<FruitForceState> board;
    for (FruitItem* f : field.FruitList()) {
      FruitForceState s;
      s.fruitId = f->CurFruitId;
      s.order = f->Order;
      s.fruitPositionX = f->position().x;
      s.fruitPositionY = f->position().y;
      s.fruitRotarion = f->rotation();
      s.velocityX = f->velocity().x;
      s.velocityY = f->velocity().y;
      s.angularVelocity = f->angularVelocity();
      board.push_back(s);
    }
    return board;
  }
  // Back to the lobby through the home button's path: the board is saved on the way.
  void Home() {
    BattleMgr::Instance()->GameEnd();
    BattleMgr::Instance()->GameContinue();
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Lobby);
    Frames(10);
  }

  // The middle of the play field, on the click area.
  static Platform::Vector2 Field() {
    return {Platform::Application::screenWidth() / 2.0f, Platform::Application::screenHeight() / 2.0f};
  }
  void Press() {
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, Field());
    Frames(1);
  }
  void Release() {
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, Field());
    Frames(1);
  }
  void Drop() {
    Press();
    Release();
  }
  int Score() const { return BattleMgr::Instance()->CurScore; }
  // A saved fruit at rest at world (x, y).
  static FruitForceState Resting(E_FruitId id, float x, float y, int order) {
    FruitForceState state;
    state.fruitId = id;
    state.order = order;
    state.fruitPositionX = x;
    state.fruitPositionY = y;
    return state;
  }
  // The juice bursts playing now.
  int JuiceBursts() {
    std::vector<Platform::GameObject*> roots = engine.world().RootObjects(Platform::kPersistentScene);
    for (Platform::GameObject* root : engine.world().RootObjects(engine.world().activeSceneHandle()))
      roots.push_back(root);
    int count = 0;
    for (Platform::GameObject* root : roots) {
      std::vector<FruitParticleObj*> bursts;
      root->GetComponentsInChildren(bursts);
      count += static_cast<int>(bursts.size());
    }
    return count;
  }

  BattlePanel* panel = nullptr;
  int pointDowns = 0;
  int pointEnds = 0;
  bool listening = false;
  std::vector<FruitForceState> atStart;
  int scoreAtStart = 0;
};
