// Long random play on both boards through the real panels, drops and shakes at random places and
// moments, on screens from the tallest shape to the widest: after every frame no fruit is out of
// the box or under the challenge plank, and the plank sits on its pivot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>

#include "BattleFieldSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/Random.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/UI/FailPanel.h"

namespace {

using Platform::Vector2;
using Platform::Vector3;

// Enough drops to fill the box several times over, few enough to stay cheap under sanitizers.
constexpr int kDrops = 300;
// A shake, on average, every this many drops.
constexpr int kDropsPerShake = 25;
// How far the plank may leave its pivot, in world units: two canvas units.
constexpr float kPivotSlack = 0.02f;

float RadiusOf(const FruitItem& fruit) {
  const Vector3 scale = fruit.transform()->lossyScale();
  return fruit.circleCollider->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
}

// A mode and a screen: the box is placed for the screen's shape.
struct Board {
  int mode;
  int width, height;
};

class BoardSoak : public BattleField, public ::testing::WithParamInterface<Board> {
 protected:
  void SetUp() override {
    Platform::Application::SetScreenSize(GetParam().width, GetParam().height);
    Boot();
    Seconds(4.5);
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
    mode = GetParam().mode;
    Platform::Random::InitState(7);
    Enter(mode);
    ASSERT_NE(panel, nullptr);
    // The box as it stands between shakes: inner faces of the walls, top of the floor (the
    // classic floor, or the safety floor under the plank).
    left = ExtentOf(panel->leftwallTrans.Get()).maxX;
    right = ExtentOf(panel->rightwallTrans.Get()).minX;
    floor = ExtentOf(mode == 0 ? panel->bottomTrans.Get() : panel->bottom2Trans.Get()).maxY;
    if (mode == 1) {
      Platform::GameObject* plank = panel->SeesawPlank();
      plankBody = plank->GetComponent<Platform::Rigidbody2D>();
      hinge = plank->GetComponent<Platform::HingeJoint2D>();
      half = plank->GetComponent<Platform::BoxCollider2D>()->size().y / 2 * plank->transform()->lossyScale().y;
    }
  }

  void Play() {
    std::mt19937 pick(11);
    const float width = static_cast<float>(Platform::Application::screenWidth());
    std::uniform_real_distribution<float> across(0.02f * width, 0.98f * width);
    std::uniform_int_distribution<int> pause(0, 24);
    while (drops < kDrops && !HasFailure()) {
      if (BattleMgr::Instance()->CurState() == E_GameState::Lose) {
        ++losses;
        UIMgr::Instance()->GetPanel<FailPanel>([](FailPanel* fail) { fail->ClickBtn("restartBtn"); });
        Step(5);
        continue;
      }
      if (!panel->CurFruit()) {
        Step(1);
        continue;
      }
      if (pick() % kDropsPerShake == 0) {
        GameDataMgr::Instance()->generalData.shakepropnum = 1;
        panel->ClickBtn("adBtn");
      }
      const Vector2 at{across(pick), Field().y};
      Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, at);
      Step(1);
      Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, at);
      Step(1);
      ++drops;
      Step(pause(pick));
    }
    // The last drops land and the board settles.
    Step(240);
  }

  void Step(int count) {
    for (int i = 0; i < count && !HasFailure(); ++i) {
      Frames(1);
      ++frames;
      Check();
    }
  }

  // The plank's own frame: `along` it from its middle, `up` from its middle line.
  void InPlankFrame(Vector2 at, float& along, float& up) const {
    const float a = plankBody->rotation() * std::numbers::pi_v<float> / 180;
    const Vector2 d = at - plankBody->position();
    along = d.x * std::cos(a) + d.y * std::sin(a);
    up = -d.x * std::sin(a) + d.y * std::cos(a);
  }

  std::string Where(const FruitItem& fruit) const {
    std::ostringstream where;
    where << FruitIdName(fruit.CurFruitId) << " stamped " << fruit.Order << " at (" << fruit.position().x << ", "
          << fruit.position().y << "), frame " << frames << ", drop " << drops;
    return where.str();
  }

  void Check() {
    const std::vector<FruitItem*> fruits = panel->FruitList();
    most = std::max(most, fruits.size());
    if (plankBody) {
      const float error = (plankBody->position() - hinge->connectedAnchor()).Length();
      EXPECT_LT(error, kPivotSlack) << "the plank left its pivot at frame " << frames << ", drop " << drops;
    }
    for (const FruitItem* fruit : fruits) {
      const Vector2 at = fruit->position();
      EXPECT_TRUE(at.x > left && at.x < right && at.y > floor) << "out of the box: " << Where(*fruit);
      if (!plankBody) continue;
      // A fruit whose middle crosses the plank's middle line is pushed out underneath.
      float along = 0;
      float up = 0;
      InPlankFrame(at, along, up);
      EXPECT_GT(up, 0) << "under the plank: " << Where(*fruit);
    }
  }

  // Once settled, every fruit over the plank lies on it or on other fruits.
  void ExpectSettledOnThePlank() const {
    for (const FruitItem* fruit : panel->FruitList()) {
      float along = 0;
      float up = 0;
      InPlankFrame(fruit->position(), along, up);
      EXPECT_GT(up, half + RadiusOf(*fruit) - 0.05f) << "sunk into the plank: " << Where(*fruit);
    }
  }

  int mode = 0;
  float left = 0, right = 0, floor = 0;
  Platform::Rigidbody2D* plankBody = nullptr;
  Platform::HingeJoint2D* hinge = nullptr;
  float half = 0;
  int drops = 0;
  int losses = 0;
  int frames = 0;
  size_t most = 0;
};

TEST_P(BoardSoak, NoFruitLeavesTheBoxOrGetsUnderThePlank) {
  Play();
  EXPECT_EQ(drops, kDrops);
  EXPECT_GE(most, 30u) << "the box was never full";
  if (mode == 1) ExpectSettledOnThePlank();
}

// The tallest and the widest shapes, a 9:19.5 and a 9:16 phone.
INSTANTIATE_TEST_SUITE_P(Modes, BoardSoak,
                         ::testing::Values(Board{0, 1080, 2340}, Board{1, 1080, 2340}, Board{0, 1080, 2700},
                                           Board{1, 1080, 2700}, Board{0, 1080, 1920}, Board{1, 1080, 1920},
                                           Board{0, 1440, 1920}, Board{1, 1440, 1920}),
                         [](const ::testing::TestParamInfo<Board>& info) {
                           return std::string(info.param.mode == 0 ? "Classic" : "Challenge") +
                                  std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
