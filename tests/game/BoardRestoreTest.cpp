// Leaving through the home button saves the mode's board; the next battle of that mode rebuilds it.
#include <gtest/gtest.h>

#include "Platform/Core/GameObject.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "BattleFieldSupport.h"

namespace {

class BoardRestore : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
  }
  static std::vector<FruitForceState> Board(int count) {
    // A loose pile of the four smallest sizes, each moving and turning, no two touching.
    std::vector<FruitForceState> board;
    for (int i = 0; i < count; ++i) {
      FruitForceState state;
      state.fruitId = static_cast<E_FruitId>(1 + (i + i / 6) % 4);
      state.order = 3 * i;
      state.fruitPositionX = -4.2f + static_cast<float>(i % 6) * 1.65f;
      state.fruitPositionY = -7.0f + static_cast<float>(i / 6) * 1.7f;
      state.fruitRotarion = static_cast<float>(i * 17 % 360) - 180;
      state.velocityX = 0.1f * static_cast<float>(i % 5) - 0.2f;
      state.velocityY = -0.05f * static_cast<float>(i % 3);
      state.angularVelocity = static_cast<float>(i % 7) * 4 - 12;
      board.push_back(state);
    }
    return board;
  }
  static void ExpectBoard(const std::vector<FruitForceState>& live, const std::vector<FruitForceState>& saved) {
    ASSERT_EQ(live.size(), saved.size());
    for (size_t i = 0; i < live.size(); ++i) {
      const FruitForceState& s = saved[i];
      const FruitForceState& f = live[i];
      EXPECT_EQ(f.fruitId, s.fruitId) << i;
      EXPECT_EQ(f.order, s.order) << i;
      EXPECT_NEAR(f.fruitPositionX, s.fruitPositionX, 1e-4) << i;
      EXPECT_NEAR(f.fruitPositionY, s.fruitPositionY, 1e-4) << i;
      EXPECT_NEAR(f.fruitRotarion, s.fruitRotarion, 1e-3) << i;
      EXPECT_NEAR(f.velocityX, s.velocityX, 1e-4) << i;
      EXPECT_NEAR(f.velocityY, s.velocityY, 1e-4) << i;
      EXPECT_NEAR(f.angularVelocity, s.angularVelocity, 1e-3) << i;
    }
  }
};

TEST_F(BoardRestore, AThirtyFruitBoardComesBackExactlyAsTheHomeButtonLeftIt) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.fruitForceStates = Board(30);
  record.newFruitId = E_FruitId::Fruit_2;
  record.normalGameScore = 321;
  Enter(0);
  ExpectBoard(atStart, record.fruitForceStates);
  EXPECT_EQ(scoreAtStart, 321);
  ASSERT_NE(panel->CurFruit(), nullptr);
  EXPECT_EQ(panel->CurFruit()->CurFruitId, E_FruitId::Fruit_2);
  EXPECT_FLOAT_EQ(panel->CurFruit()->transform()->localScale().x,
                  ConstValue::FruitScaleParam.at(E_FruitId::Fruit_2) * GameDataMgr::Instance()->fruitscale)
      << "the waiting fruit is back at full size";
  for (FruitItem* fruit : panel->FruitList()) {
    EXPECT_FALSE(fruit->isLock);
    EXPECT_FLOAT_EQ(fruit->rig2D->gravityScale(), ConstValue::DefaultGravityScale) << "no release pull";
  }

  // The pile moves on; the home button saves it as it stands and the return rebuilds that.
  Seconds(1.5);
  const FruitItem* waiting = panel->CurFruit();
  ASSERT_NE(waiting, nullptr);
  const E_FruitId waitingId = waiting->CurFruitId;
  const std::vector<FruitForceState> standing = Capture(*panel);
  const int score = Score();
  Home();
  EXPECT_EQ(record.newFruitId, waitingId);
  ExpectBoard(record.fruitForceStates, standing);
  Enter(0);
  ExpectBoard(atStart, standing);
  EXPECT_EQ(record.normalGameScore, score);
  EXPECT_EQ(scoreAtStart, score);
  EXPECT_EQ(panel->CurFruit()->CurFruitId, waitingId);
  Drop();
  EXPECT_EQ(panel->FruitList().back()->Order, standing.back().order + 1) << "stamps go on from the last saved";
}

TEST_F(BoardRestore, ASavedFruitWithNoSizeIsLeftOutWithALogLine) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.fruitForceStates = Board(3);
  record.fruitForceStates[1].fruitId = E_FruitId::None;
  Enter(0);
  ASSERT_EQ(atStart.size(), 2u);
  EXPECT_EQ(atStart[0].order, record.fruitForceStates[0].order);
  EXPECT_EQ(atStart[1].order, record.fruitForceStates[2].order);
  EXPECT_TRUE(log.Contains("The saved board's fruit 1 has no size; it is left out"));
  Drop();
  EXPECT_EQ(panel->FruitList().back()->Order, record.fruitForceStates.back().order + 1);
}

TEST_F(BoardRestore, EachModeKeepsItsOwnBoardWaitingFruitAndScore) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  Enter(0);
  Seconds(0.5);
  Drop();
  Seconds(1);
  Drop();
  Seconds(1);
  const int classicScore = Score();
  Home();
  const std::vector<FruitForceState> classic = record.fruitForceStates;
  ASSERT_EQ(classic.size(), 2u);
  EXPECT_TRUE(record.fruitChallengeForceStates.empty());

  Enter(1);
  EXPECT_TRUE(panel->FruitList().empty()) << "the challenge board is its own";
  EXPECT_EQ(Score(), 0);
  Seconds(0.5);
  Drop();
  Seconds(1);
  Home();
  ASSERT_EQ(record.fruitChallengeForceStates.size(), 1u);
  EXPECT_EQ(record.fruitForceStates.size(), classic.size()) << "the classic board is untouched";
  EXPECT_EQ(record.normalGameScore, classicScore);

  Enter(0);
  ExpectBoard(atStart, classic);
  EXPECT_EQ(Score(), classicScore);
}

TEST_F(BoardRestore, TheSeesawStartsFromTheRecordAndIsLevelAfterEveryExitAndRestart) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.seeswaAngle = 7;
  record.seeswaAngularVelocity = -3;
  float angle = 0;
  float spin = 0;
  Listen();
  EventCenter::Instance()->AddEventListener(E_EventType::E_GameState_Playing, Callback<>::Bind(this, [&] {
                                              UIMgr::Instance()->GetPanel<BattlePanel>([&](BattlePanel* p) {
                                                auto* plank = p->seeswaObj->transform()->Find("seesawImg");
                                                auto* body = plank->gameObject()->GetComponent<Platform::Rigidbody2D>();
                                                angle = body->rotation();
                                                spin = body->angularVelocity();
                                              });
                                            }));
  Enter(1);
  EXPECT_NEAR(angle, 7, 1e-4);
  EXPECT_NEAR(spin, -3, 1e-4);
  auto* body = panel->seeswaObj->transform()->Find("seesawImg")->gameObject()->GetComponent<Platform::Rigidbody2D>();
  Home();
  EXPECT_EQ(record.seeswaAngle, 0);
  EXPECT_EQ(record.seeswaAngularVelocity, 0);

  record.seeswaAngle = 9;
  Enter(1);
  BattleMgr::Instance()->Restart();
  EXPECT_EQ(record.seeswaAngle, 0);
  EXPECT_NEAR(angle, 0, 1e-4) << "a restart levels the plank";
  EXPECT_NEAR(body->rotation(), 0, 1e-4);
}

TEST_F(BoardRestore, ThePlankTipsUnderWeightWithinItsLimits) {
  // Three large fruits stacked over the left half of a level plank.
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  for (int i = 0; i < 3; ++i) {
    FruitForceState s;
    s.fruitId = static_cast<E_FruitId>(5 + i);
    s.order = i;
    s.fruitPositionX = -3.5f;
    s.fruitPositionY = -5.0f + static_cast<float>(i) * 2.0f;
    record.fruitChallengeForceStates.push_back(s);
  }
  Enter(1);
  auto* body = panel->seeswaObj->transform()->Find("seesawImg")->gameObject()->GetComponent<Platform::Rigidbody2D>();
  ASSERT_NEAR(body->rotation(), 0, 1e-4);
  Seconds(3);
  EXPECT_GT(body->rotation(), 5) << "counter-clockwise: the left end goes down";
  // Box2D lets a loaded limit give by its angular slop, 2 degrees.
  EXPECT_LE(body->rotation(), 14) << "within the hinge's limit";
  EXPECT_EQ(panel->FruitList().size(), 3u) << "nothing slips past the plank's ends";
}

}  // namespace
