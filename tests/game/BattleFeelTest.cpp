// What the play field shows around its rules: the fail line's warning, the box's pictures in a
// shake, the puffs of cleared fruits and the pop of a merged fruit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/UI/FailLine.h"
#include "BattleFieldSupport.h"

namespace {

class BattleFeel : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
  }
  static float Top(const Platform::Transform* t) {
    Platform::Vector3 corners[4];
    dynamic_cast<const Platform::RectTransform*>(t)->GetWorldCorners(corners);
    return corners[1].y;
  }
  static float Right(const Platform::Transform* t) {
    Platform::Vector3 corners[4];
    dynamic_cast<const Platform::RectTransform*>(t)->GetWorldCorners(corners);
    return corners[2].x;
  }
};

TEST_F(BattleFeel, TheFailLineWarnsWhileOccupiedFasterAsItsClockRunsHeldByAPauseAndGoneWhenEmpty) {
  Enter(0);
  FailLine* line = panel->failLine.Get();
  ASSERT_NE(line, nullptr);
  Platform::Image* lineImage = line->gameObject()->GetComponent<Platform::Image>();
  Platform::Image* glow = line->transform()->Find("Glow")->gameObject()->GetComponent<Platform::Image>();
  const Platform::Color restingLine = lineImage->color();
  EXPECT_FALSE(line->IsWarning());
  EXPECT_EQ(glow->alpha(), 0);

  // The waiting fruit, released and held still across the line.
  FruitItem* fruit = panel->CurFruit();
  ASSERT_NE(fruit, nullptr);
  Platform::Image* picture = fruit->fruitImg.Get();
  fruit->OnPut();
  Platform::Rigidbody2D* body = fruit->rig2D.Get();
  body->SetGravityScale(0);
  body->SetPosition(line->transform()->position().xy());
  body->SetVelocity({0, 0});
  // Counts the pulse's lows over a stretch of frames, checking that the fruit blinks with it.
  auto lows = [&](int frames) {
    int count = 0;
    float before = line->WarningPulse(), last = before;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      EXPECT_TRUE(line->IsWarning());
      EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing) << "the warning changes no rule";
      const float pulse = line->WarningPulse();
      if (last < before && last <= pulse) ++count;
      before = last;
      last = pulse;
      const Platform::Color tint = picture->color();
      EXPECT_NEAR(tint.g, 1 + (FailLine::kBlinkTint.g - 1) * pulse, 1e-4) << "the fruit blinks with the line";
      EXPECT_NEAR(glow->alpha(), 0.25f + 0.5f * pulse, 1e-4);
    }
    return count;
  };
  Frames(2);
  ASSERT_TRUE(line->IsWarning());
  EXPECT_NE(lineImage->color(), restingLine);
  const int early = lows(30);

  // A pause holds everything where it stands.
  BattleMgr::Instance()->GamePause();
  const float held = line->WarningPulse();
  const Platform::Color heldTint = picture->color();
  Frames(20);
  EXPECT_EQ(line->WarningPulse(), held);
  EXPECT_EQ(picture->color(), heldTint);
  BattleMgr::Instance()->GameContinue();
  const int late = lows(40);
  EXPECT_GT(late, early) << "the pulse quickens as the clock runs";

  // Out of the line: everything back at rest at once, and the game goes on.
  body->SetPosition({0, -5});
  Frames(2);
  EXPECT_FALSE(line->IsWarning());
  EXPECT_EQ(lineImage->color(), restingLine);
  EXPECT_EQ(glow->alpha(), 0);
  EXPECT_EQ(picture->color(), Platform::Color::White());
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing);
}

TEST_F(BattleFeel, InAShakeTheBoxPicturesMoveWithTheirCollidersAndClearedFruitsLeaveInAPuff) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.shakepropnum = 1;
  record.fruitForceStates = {Resting(E_FruitId::Fruit_1, -3.0f, -7.5f, 0), Resting(E_FruitId::Fruit_5, -1.0f, -7.2f, 1),
                             Resting(E_FruitId::Fruit_2, 1.5f, -7.5f, 2)};
  Enter(0);
  Platform::Transform* floor = panel->bottomTrans.Get();
  Platform::Transform* floorPicture = panel->GetControl<Platform::Image>("bottomBgImg")->transform();
  Platform::Transform* decoration = panel->GetControl<Platform::Image>("bottomBgImg2")->transform();
  Platform::Transform* leftWall = panel->leftwallTrans.Get();
  Platform::Transform* leftPicture = leftWall->Find("WallImg");
  ASSERT_NE(leftPicture, nullptr);
  const float floorTop = Top(floor), pictureTop = Top(floorPicture), decorationTop = Top(decoration);
  const float base = floor->position().y;
  const float wallEdge = Right(leftWall);
  ASSERT_EQ(JuiceBursts(), 0);

  panel->ClickBtn("adBtn");
  int puffs = 0;
  float highest = floorTop;
  for (int frame = 0; frame < 50; ++frame) {
    // Every point of the floor's picture stays where the same height of the collider is.
    const float stretch = (Top(floor) - base) / (floorTop - base);
    EXPECT_NEAR(Top(floorPicture) - base, (pictureTop - base) * stretch, 0.01f) << frame;
    EXPECT_NEAR(Top(decoration) - base, (decorationTop - base) * stretch, 0.01f) << frame;
    EXPECT_NEAR(Right(leftPicture), Right(leftWall), 1e-3f) << frame;
    highest = std::max(highest, Top(floor));
    puffs = std::max(puffs, JuiceBursts());
    Frames(1);
  }
  EXPECT_EQ(puffs, 2) << "one puff for each cleared fruit";
  EXPECT_GT(highest, floorTop + 0.5f) << "the floor rose";
  EXPECT_FALSE(panel->IsUsingProp());
  EXPECT_FLOAT_EQ(Top(floorPicture), pictureTop) << "and came back";
  EXPECT_FLOAT_EQ(Right(leftPicture), wallEdge);
}

TEST_F(BattleFeel, AMergedFruitIsPlainlyThereFromTheFrameAfterTheMergeOvershootsALittleAndStaysLockedWhileItGrows) {
  // A Fruit_3 on the floor and its twin falling onto it; a Fruit_1 aside, cleared at once, leaves
  // a fruit in the pool as a game under way has.
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.fruitForceStates = {Resting(E_FruitId::Fruit_3, 0, -7.4f, 0), Resting(E_FruitId::Fruit_3, 0.1f, -4.0f, 1),
                             Resting(E_FruitId::Fruit_1, 3.5f, -7.5f, 2)};
  Listen();
  GameDataMgr::Instance()->gamemode = 0;
  WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
  UIMgr::Instance()->GetPanel<BattlePanel>([this](BattlePanel* p) { panel = p; });
  for (int frame = 0; frame < 10 && !panel; ++frame) {
    Frames(1);
    UIMgr::Instance()->GetPanel<BattlePanel>([this](BattlePanel* p) { panel = p; });
  }
  ASSERT_NE(panel, nullptr);
  panel->DestroyFruit(E_FruitId::Fruit_1);
  auto grown = [this]() -> FruitItem* {
    for (FruitItem* fruit : panel->FruitList())
      if (fruit->CurFruitId == E_FruitId::Fruit_4) return fruit;
    return nullptr;
  };
  int wait = 0;
  while (!grown() && wait++ < 120) Frames(1);
  FruitItem* fruit = grown();
  ASSERT_NE(fruit, nullptr) << "the pair merged";
  const float full = ConstValue::FruitScaleParam.at(E_FruitId::Fruit_4) * GameDataMgr::Instance()->fruitscale;
  std::vector<float> sizes;
  std::vector<bool> shown;
  std::vector<bool> locked;
  for (int frame = 0; frame < 50; ++frame) {
    sizes.push_back(fruit->transform()->localScale().x / full);
    shown.push_back(fruit->fruitImg->enabled() && fruit->fruitImg->sprite() != nullptr);
    locked.push_back(fruit->isLock);
    Frames(1);
  }
  // Frame 0 is the frame of the merge.
  EXPECT_TRUE(shown[1]) << "the picture is on the frame after the merge";
  EXPECT_GT(sizes[1], 0.5f) << "at more than half its size";
  EXPECT_GT(sizes[3], 0.85f) << "and nearly whole a few frames later";
  const float peak = *std::max_element(sizes.begin(), sizes.end());
  EXPECT_GT(peak, 1.02f) << "a small overshoot";
  EXPECT_LT(peak, 1.06f);
  EXPECT_FLOAT_EQ(sizes.back(), 1.0f);
  // 0.8 s of growth is 48 frames at 60 a second.
  EXPECT_TRUE(locked[46]);
  EXPECT_FALSE(locked[49]);
}

}  // namespace
