// The challenge plank turns under weight like a heavy board on a pin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BattleFieldSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Input.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/Rigidbody2D.h"

namespace {

class Seesaw : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
    Enter(1);
    ASSERT_NE(panel, nullptr);
    plank = panel->SeesawPlank();
    ASSERT_NE(plank, nullptr);
    body = plank->GetComponent<Platform::Rigidbody2D>();
    hinge = plank->GetComponent<Platform::HingeJoint2D>();
    // The waiting fruit's pop-in is over.
    Seconds(0.5);
  }
  // Drops the waiting fruit, made `id`, from the spawn height at screen x `x`.
  void DropAt(E_FruitId id, float x) {
    FruitItem* waiting = panel->CurFruit();
    ASSERT_NE(waiting, nullptr);
    waiting->Init(id);
    const Platform::Vector2 at{x, Field().y};
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, at);
    Frames(1);
    Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, at);
    Frames(1);
  }

  Platform::GameObject* plank = nullptr;
  Platform::Rigidbody2D* body = nullptr;
  Platform::HingeJoint2D* hinge = nullptr;
};

// A lone cherry dropped on the empty plank's far end tips it, but like a heavy board: a few
// degrees in the first half second, never a jump, and always turning about the pivot.
TEST_F(Seesaw, ACherryOnTheEmptyPlankTipsItGentlyAboutItsPivot) {
  DropAt(E_FruitId::Fruit_1, 0.1f * static_cast<float>(Platform::Application::screenWidth()));
  int frames = 0;
  while (std::abs(body->rotation()) < 0.01f && frames < 120) {
    Frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 120) << "the cherry never landed";
  float worstStep = 0;
  float worstPivot = 0;
  float last = body->rotation();
  float afterHalfASecond = 0;
  for (int i = 1; i <= 180; ++i) {
    Frames(1);
    worstStep = std::max(worstStep, std::abs(body->rotation() - last));
    worstPivot = std::max(worstPivot, (body->position() - hinge->connectedAnchor()).Length());
    last = body->rotation();
    if (i == 30) afterHalfASecond = body->rotation();
  }
  EXPECT_GT(afterHalfASecond, 1) << "counter-clockwise: the cherry's end goes down";
  EXPECT_LT(afterHalfASecond, 8) << "not thrown to its 12 degree limit";
  EXPECT_LT(worstStep, 1) << "degrees in one frame";
  EXPECT_LT(worstPivot, 0.02f);
}

}  // namespace
