// Pictures of how the game feels at the three screens we play on (a tall phone, a 9:16 phone, a
// 3:4 tablet): the guide, a classic game after 60 drops, a near loss and the same line emptied,
// a shake in progress, a merge frame by frame and the skin list at its end. Each is kept in the
// test output folder (FRUITSTACK_SHOTS, else <build>/test-output/feel) to look at, and what can
// be measured is checked: the warning while the fail line is occupied and not once it empties,
// the box's pictures moving with their colliders in the pulse, the skin list held at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleFieldSupport.h"
#include "EffectsTestSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "Scripts/Game/UI/SkinItem.h"
#include "Scripts/Game/UI/SkinPanel.h"

namespace {

struct ScreenSize {
  int width, height;
};

// Under the sanitizers the long play is cut short: the pictures stay, the pile is lower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDrops = 15;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kDrops = 15;
#else
constexpr int kDrops = 60;
#endif
#else
constexpr int kDrops = 60;
#endif

class FeelShots : public BattleField, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    Platform::Application::SetScreenSize(GetParam().width, GetParam().height);
    Boot();
    Seconds(4.5);
  }
  // The frame as the screen shows it, kept as "<size>_<name>.png".
  effecttest::Picture Shot(const std::string& name) {
    const char* chosen = std::getenv("FRUITSTACK_SHOTS");
    const std::filesystem::path folder = chosen ? chosen : FRUITSTACK_TEST_OUTPUT "/feel";
    std::filesystem::create_directories(folder);
    const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    return effecttest::Draw(GetParam().width, GetParam().height, size + "_" + name + ".png",
                            Platform::Color::Hex(0x2a2438), folder.string());
  }
  // The screen row (from the top) of a world height.
  static float Row(float worldY) {
    return Platform::Application::screenHeight() - UIMgr::Instance()->CurCanvas()->WorldToScreenPoint({0, worldY, 0}).y;
  }
  static void Corners(const Platform::Transform* t, Platform::Vector3 (&corners)[4]) {
    dynamic_cast<const Platform::RectTransform*>(t)->GetWorldCorners(corners);
  }
  static float Top(const Platform::Transform* t) {
    Platform::Vector3 c[4];
    Corners(t, c);
    return c[1].y;
  }
  static float Right(const Platform::Transform* t) {
    Platform::Vector3 c[4];
    Corners(t, c);
    return c[2].x;
  }
  // A finger drop at screen x, then the 0.4 s until the next fruit waits.
  void DropAt(float x) {
    const Platform::Vector2 at{x, Platform::Application::screenHeight() * 0.5f};
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, at);
    Frames(1);
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, at);
    Frames(28);
  }
  // Reddish pixels in a band of the picture around `row`, outside the middle third (where the
  // fruit on the line is).
  static int RedAround(const effecttest::Picture& picture, float row) {
    int red = 0;
    const int from = std::max(0, static_cast<int>(row) - 40), to = std::min(picture.height, static_cast<int>(row) + 40);
    for (int y = from; y < to; ++y)
      for (int x = 0; x < picture.width; ++x) {
        if (x > picture.width / 3 && x < picture.width * 2 / 3) continue;
        const uint8_t* p = picture.At(x, y);
        red += p[0] > p[1] + 70 && p[0] > p[2] + 70;
      }
    return red;
  }
};

TEST_P(FeelShots, TheGuideALongGameANearLossAShakeAMergeAndTheSkinList) {
  // The guide of a new player's first classic game: the hand on the first fruit, then pressing
  // the second.
  Enter(0);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsGuide());
  Frames(50);
  Shot("guide_1");
  Frames(120);
  Shot("guide_2");
  Seconds(5.5);
  ASSERT_FALSE(panel->IsGuide());

  // A game of drops across the box, the same every run.
  for (int drop = 0; drop < kDrops; ++drop) {
    if (BattleMgr::Instance()->CurState() == E_GameState::Lose) {
      BattleMgr::Instance()->Restart();
      UIMgr::Instance()->HidePanel<FailPanel>(true);
      Frames(30);
    }
    const float share = 0.12f + 0.76f * static_cast<float>((drop * 37) % 100) / 100;
    DropAt(Platform::Application::screenWidth() * share);
  }
  Frames(60);
  Shot("classic_" + std::to_string(kDrops) + "_drops");

  // A near loss on a fresh board: a fruit held across the fail line warns, its emptying ends it.
  BattleMgr::Instance()->Restart();
  UIMgr::Instance()->HidePanel<FailPanel>(true);
  Frames(30);
  FailLine* line = panel->failLine.Get();
  ASSERT_NE(line, nullptr);
  const float lineRow = Row(line->transform()->position().y);
  const int restingRed = RedAround(Shot("fail_line_empty"), lineRow);
  FruitItem* fruit = panel->CurFruit();
  ASSERT_NE(fruit, nullptr);
  fruit->OnPut();
  Platform::Rigidbody2D* body = fruit->rig2D.Get();
  body->SetGravityScale(0);
  body->SetPosition(line->transform()->position().xy());
  body->SetVelocity({0, 0});
  Frames(40);
  EXPECT_TRUE(line->IsWarning());
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing);
  const int warningRed = RedAround(Shot("near_loss"), lineRow);
  EXPECT_GT(warningRed, restingRed + GetParam().width * 4) << "the line glows red";
  body->SetPosition({0, Top(panel->bottomTrans.Get()) + 2});
  body->SetGravityScale(ConstValue::DefaultGravityScale);
  Frames(2);
  EXPECT_FALSE(line->IsWarning());
  const int clearedRed = RedAround(Shot("near_loss_cleared"), lineRow);
  EXPECT_LT(clearedRed, restingRed + GetParam().width / 2) << "and stops once the line is empty";
  Frames(60);

  // A shake: the floor's picture rises with its collider, the walls' pictures move with theirs.
  GameDataMgr::Instance()->generalData.shakepropnum = 1;
  Platform::Transform* floor = panel->bottomTrans.Get();
  Platform::Transform* floorPicture = panel->GetControl<Platform::Image>("bottomBgImg")->transform();
  Platform::Transform* wall = panel->leftwallTrans.Get();
  Platform::Transform* wallPicture = wall->Find("WallImg");
  ASSERT_NE(wallPicture, nullptr);
  const float base = floor->position().y, floorTop = Top(floor), pictureTop = Top(floorPicture), wallEdge = Right(wall);
  panel->ClickBtn("adBtn");
  ASSERT_TRUE(panel->IsUsingProp());
  for (int picture = 1; picture <= 2; ++picture) {
    Frames(3);
    const float stretch = (Top(floor) - base) / (floorTop - base);
    EXPECT_GT(stretch, 1.05f) << "the floor is pulsing";
    EXPECT_NEAR(Top(floorPicture) - base, (pictureTop - base) * stretch, 0.01f);
    EXPECT_GT(Right(wall), wallEdge + 0.1f) << "the wall is pulsing inward";
    EXPECT_NEAR(Right(wallPicture), Right(wall), 1e-3f);
    Shot("shake_" + std::to_string(picture));
  }
  Frames(60);
  EXPECT_FALSE(panel->IsUsingProp());

  // A merge, frame by frame: two Fruit_3 over each other on the floor of a saved board.
  FruitItem* waiting = panel->CurFruit();
  ASSERT_NE(waiting, nullptr);
  const float radius = (Right(waiting->transform()) - waiting->transform()->position().x) /
                       waiting->transform()->localScale().x * ConstValue::FruitScaleParam.at(E_FruitId::Fruit_3) *
                       GameDataMgr::Instance()->fruitscale;
  const float floorLine = Top(floor);
  Home();
  GameDataMgr::Instance()->generalData.fruitForceStates = {
      Resting(E_FruitId::Fruit_3, 0, floorLine + radius, 0),
      Resting(E_FruitId::Fruit_3, 0.1f, floorLine + 3.2f * radius, 1)};
  panel = nullptr;
  Enter(0);
  ASSERT_NE(panel, nullptr);
  auto merged = [this]() -> FruitItem* {
    for (FruitItem* item : panel->FruitList())
      if (item->CurFruitId == E_FruitId::Fruit_4) return item;
    return nullptr;
  };
  for (int frame = 0; frame < 120 && !merged(); ++frame) Frames(1);
  FruitItem* made = merged();
  ASSERT_NE(made, nullptr) << "the pair merged";
  const float full = ConstValue::FruitScaleParam.at(E_FruitId::Fruit_4) * GameDataMgr::Instance()->fruitscale;
  for (int frame = 0; frame < 6; ++frame) {
    Shot("merge_frame_" + std::to_string(frame));
    if (frame >= 1) {
      EXPECT_GT(made->transform()->localScale().x / full, 0.5f) << "plainly there, frame " << frame;
    }
    Frames(1);
  }

  // The skin list flung past its end stops at its last card.
  Home();
  SkinPanel* skins = nullptr;
  UIMgr::Instance()->ShowPanel<SkinPanel>(
      E_UILayer::Middle, [&](SkinPanel* shown) { skins = shown; }, true);
  ASSERT_NE(skins, nullptr);
  Frames(12);
  Shot("skins");
  Platform::ScrollRect* list = skins->skinListSR.Get();
  SkinItem* last = skins->skinItemList[9].Get();
  ASSERT_TRUE(list && last);
  list->SetVelocity({-20000, 0});
  Frames(120);
  Platform::Vector3 corners[4];
  Platform::RectTransformOf(last->gameObject())->GetWorldCorners(corners);
  EXPECT_NEAR(list->viewport()->InverseTransformPoint(corners[2]).x, list->viewport()->rect().xMax() - skins->itemdexx,
              0.5f);
  Shot("skins_end");
}

INSTANTIATE_TEST_SUITE_P(Screens, FeelShots,
                         ::testing::Values(ScreenSize{1080, 2340}, ScreenSize{1080, 1920}, ScreenSize{1440, 1920}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
