// What the play field shows around its rules: the fail line's warning, the box's pictures in a
// shake, the puffs of cleared fruits and the pop of a merged fruit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BattleFieldSupport.h"
#include "EffectsTestSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Effects/ParticleMgr.h"
#include "Scripts/Game/UI/FailLine.h"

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
  float highest = floorTop, inmost = wallEdge;
  for (int frame = 0; frame < 50; ++frame) {
    // Every point of the floor's picture stays where the same height of the collider is.
    const float stretch = (Top(floor) - base) / (floorTop - base);
    EXPECT_NEAR(Top(floorPicture) - base, (pictureTop - base) * stretch, 0.01f) << frame;
    EXPECT_NEAR(Top(decoration) - base, (decorationTop - base) * stretch, 0.01f) << frame;
    EXPECT_NEAR(Right(leftPicture), Right(leftWall), 1e-3f) << frame;
    highest = std::max(highest, Top(floor));
    inmost = std::max(inmost, Right(leftWall));
    puffs = std::max(puffs, JuiceBursts());
    Frames(1);
  }
  EXPECT_EQ(puffs, 2) << "one puff for each cleared fruit";
  EXPECT_GT(highest, floorTop + 0.5f) << "the floor rose";
  EXPECT_GT(inmost, wallEdge + 0.3f) << "the wall moved in, its picture with it";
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
  GameDataMgr::Instance()->gamemode = GameDataMgr::kClassic;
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

// A fresh session has made only the fruits in use when its first merge comes, the guide's or the
// player's; its new fruit is still there, pictured and mostly grown, on the frame after the merge.
class FirstMerge : public BattleFeel {
 protected:
  void Play(bool guide) {
    GameDataMgr::Instance()->generalData.isLoadGuide = !guide;
    Enter(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->IsGuide(), guide);
    EventCenter& events = *EventCenter::Instance();
    events.AddEventListener(E_EventType::E_RecycleFruit, Callback<FruitItem*>::Bind(this, [this](FruitItem*) {
                              if (mergedAt < 0) mergedAt = frame;
                            }));
    events.AddEventListener(E_EventType::E_AddFruit, Callback<FruitItem*>::Bind(this, [this](FruitItem* f) {
                              if (!made) made = f;
                            }));
    if (!guide) {
      // Two apples dropped on one spot.
      for (int drop = 0; drop < 2; ++drop) {
        while (!panel->CurFruit() && frame < 120) Next();
        ASSERT_NE(panel->CurFruit(), nullptr);
        for (int settle = 0; settle < 40; ++settle) Next();  // past the waiting fruit's pop-in
        panel->CurFruit()->Init(E_FruitId::Fruit_1);
        Press();
        Release();
        frame += 2;
      }
    }
    while (mergedAt < 0 && frame < 600) Next();
    ASSERT_GE(mergedAt, 0) << "the pair merged";
    Next();
    ASSERT_NE(made, nullptr) << "the new fruit is there on the frame after the merge";
    const float full = ConstValue::FruitScaleParam.at(made->CurFruitId) * GameDataMgr::Instance()->fruitscale;
    EXPECT_TRUE(made->fruitImg->enabled() && made->fruitImg->sprite() != nullptr) << "with its picture";
    EXPECT_GT(made->transform()->localScale().x / full, 0.5f) << "at more than half its size";
  }
  void Next() {
    ++frame;
    Frames(1);
  }
  int frame = 0;
  int mergedAt = -1;
  FruitItem* made = nullptr;
};

TEST_F(FirstMerge, TheGuidesMergeShowsItsFruitOnTheNextFrame) { Play(true); }

TEST_F(FirstMerge, ThePlayersFirstMergeShowsItsFruitOnTheNextFrame) { Play(false); }

// Juice thrown down by a merge on the floor falls behind the floor's picture: the bursts live
// under the field's clip, whose bottom is the floor line in both boxes, and nothing of them is
// drawn below it.
TEST_F(BattleFeel, JuiceFromAMergeOnTheFloorIsNeverDrawnOverTheFloorsPicture) {
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode ? "challenge" : "classic");
    PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
    auto& board = mode ? record.fruitChallengeForceStates : record.fruitForceStates;
    board = {Resting(E_FruitId::Fruit_2, -0.3f, mode ? -5.6f : -7.55f, 0),
             Resting(E_FruitId::Fruit_2, -0.2f, mode ? -4.6f : -6.6f, 1)};
    panel = nullptr;
    Enter(mode);
    ASSERT_NE(panel, nullptr);
    Platform::RectTransform* clip = panel->JuiceClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(ParticleMgr::Instance()->EffectParent(), clip);
    Platform::Image* floor = panel->GetControl<Platform::Image>(mode ? "bottomBgImg3" : "bottomBgImg");
    Platform::Vector3 floorCorners[4], clipCorners[4];
    Platform::RectTransformOf(floor->gameObject())->GetWorldCorners(floorCorners);
    clip->GetWorldCorners(clipCorners);
    const float line = floorCorners[1].y - (floorCorners[1].y - floorCorners[0].y) * 70 / 400;
    EXPECT_NEAR(clipCorners[0].y, line, 1e-3f) << "the clip stands on the floor line";
    if (mode == 0) {
      EXPECT_NEAR(line, Top(panel->bottomTrans.Get()), 0.02f) << "which is the floor collider's top";
    }

    // Wait for the merge's drops to fall below the line.
    std::vector<FruitParticleObj*> bursts;
    auto below = [&] {
      bursts.clear();
      clip->gameObject()->GetComponentsInChildren(bursts);
      int count = 0;
      for (FruitParticleObj* burst : bursts) {
        std::vector<Platform::ParticleSystem*> systems;
        burst->gameObject()->GetComponentsInChildren(systems);
        for (Platform::ParticleSystem* system : systems)
          for (const auto& particle : system->particles())
            count += system->transform()->TransformPoint({particle.position.x, particle.position.y, 0}).y < line;
      }
      return count;
    };
    for (int frame = 0; frame < 40 && below() < 3; ++frame) Frames(1);
    ASSERT_FALSE(bursts.empty()) << "the merge's burst is under the clip";
    ASSERT_GE(below(), 3) << "drops went below the floor line";
    const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
    const int width = Platform::Application::screenWidth() / 2, height = Platform::Application::screenHeight() / 2;
    const float lineRow = height - canvas->WorldToScreenPoint({0, line, 0}).y / 2;
    const effecttest::Picture with =
        effecttest::Draw(width, height, mode ? "juice_floor_challenge.png" : "juice_floor_classic.png");
    for (FruitParticleObj* burst : bursts) burst->gameObject()->SetActive(false);
    const effecttest::Picture without = effecttest::Draw(width, height, "juice_floor_none.png");
    int changedAbove = 0, changedBelow = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t* a = with.At(x, y);
        const uint8_t* b = without.At(x, y);
        const bool changed = a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        if (y < lineRow - 1) changedAbove += changed;
        if (y > lineRow + 1) changedBelow += changed;
      }
    EXPECT_GT(changedAbove, 200) << "the juice shows above the floor";
    EXPECT_EQ(changedBelow, 0) << "and nothing of it over the floor's picture";
    Home();
  }
}

// The challenge backdrop's bunting hangs above the waiting fruit on every screen shape: inside
// the circle of the largest waiting fruit (a Fruit_5 at the spawn point) the backdrop shows no
// flag.
TEST_F(BattleFeel, TheChallengeBuntingIsClearOfTheWaitingFruitOnEveryScreenShape) {
  struct Shape {
    int width, height;
  };
  for (const Shape shape :
       {Shape{1080, 2700}, Shape{1080, 2348}, Shape{1080, 1920}, Shape{1210, 1920}, Shape{1440, 1920}}) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Platform::Application::SetScreenSize(shape.width, shape.height);
    panel = nullptr;
    Enter(1);
    ASSERT_NE(panel, nullptr);
    // The waiting fruit's circle on the screen, grown to a Fruit_5's.
    FruitItem* fruit = panel->CurFruit();
    ASSERT_NE(fruit, nullptr);
    const Platform::Canvas* canvas = UIMgr::Instance()->CurCanvas();
    Platform::Vector3 corners[4];
    Platform::RectTransformOf(fruit->gameObject())->GetWorldCorners(corners);
    const Platform::Vector2 low = canvas->WorldToScreenPoint(corners[0]), high = canvas->WorldToScreenPoint(corners[2]);
    const float grow = ConstValue::FruitScaleParam.at(E_FruitId::Fruit_5) * GameDataMgr::Instance()->fruitscale /
                       fruit->transform()->localScale().x;
    const Platform::Vector2 centre = (low + high) * 0.5f;
    const float pixels = (high.x - low.x) / 2 * grow;
    // The backdrop alone.
    for (Platform::Transform* child : panel->transform()->children())
      if (child->gameObject()->name() != "bgImg2") child->gameObject()->SetActive(false);
    const effecttest::Picture shot =
        effecttest::Draw(shape.width / 2, shape.height / 2,
                         "bunting_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) + ".png");
    const float cx = centre.x / 2, cy = (shape.height - centre.y) / 2, r = pixels / 2;
    int flags = 0, inside = 0;
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y)
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r || x < 0 || y < 0 || x >= shot.width || y >= shot.height)
          continue;
        ++inside;
        const uint8_t* p = shot.At(x, y);
        // The backdrop is warm yellow to orange; the flags are red, blue, green and a deeper yellow
        // with dark outlines.
        flags += p[2] > p[0] || p[1] > p[0] || p[0] - p[1] > 110 || p[0] < 150;
      }
    EXPECT_GT(inside, 500) << "the circle is on the picture";
    EXPECT_LT(flags, inside / 50) << "no flag behind the waiting fruit";
    Home();
  }
}

}  // namespace
