#include <algorithm>
#include <cmath>
#include <numbers>

#include "PhysicsTestScene.h"
#include "Platform/Physics/HingeJoint2D.h"

using namespace Platform;

namespace {

class Hinge : public PhysicsTest {
 protected:
  // A 6 x 0.2 plank hinged to the world at its centre, (0, 0).
  GameObject* Plank() {
    GameObject* plank = Crate("plank", {0, 0}, {6, 0.2f}, 2);
    hinge = plank->AddComponent<HingeJoint2D>();
    return plank;
  }
  HingeJoint2D* hinge = nullptr;
};

TEST_F(Hinge, APlankTipsTowardsAnOffCentreWeight) {
  GameObject* plank = Plank();
  Frames(30);
  EXPECT_NEAR(Body(plank)->rotation(), 0, 1e-3f) << "balanced, it stays level";
  EXPECT_TRUE(hinge->isJoined());

  Crate("weight", {2, 0.6f}, {0.8f, 0.8f}, 3);
  Frames(30);
  EXPECT_LT(Body(plank)->rotation(), -5) << "the right end went down";
  EXPECT_LT(hinge->jointAngle(), -5);
  EXPECT_NEAR(Body(plank)->position().x, 0, 0.01f) << "and it turned about its pin";
  EXPECT_NEAR(Body(plank)->position().y, 0, 0.01f);
}

TEST_F(Hinge, LimitsBoundTheTilt) {
  GameObject* plank = Plank();
  hinge->SetUseLimits(true);
  hinge->SetLimits({-12, 12});
  Crate("weight", {2.5f, 0.6f}, {0.8f, 0.8f}, 3);
  Frames(120);
  EXPECT_NEAR(Body(plank)->rotation(), -12, 0.5f);
  EXPECT_NEAR(hinge->jointAngle(), -12, 0.5f);
}

TEST_F(Hinge, LimitsCountFromLevelEvenWhenThePlankStartsTilted) {
  GameObject* plank = Plank();
  hinge->SetUseLimits(true);
  hinge->SetLimits({-10, 10});
  Body(plank)->SetRotation(8);
  Body(plank)->SetAngularVelocity(-200);
  Frames(60);
  EXPECT_GE(Body(plank)->rotation(), -10.5f);
}

TEST_F(Hinge, AMotorTurnsThePlankAtItsSpeed) {
  GameObject* plank = Plank();
  Body(plank)->SetAngularDamping(0);
  hinge->SetUseMotor(true);
  hinge->SetMotor({90, 1000});
  Frames(60);
  EXPECT_NEAR(hinge->jointSpeed(), 90, 1);
  EXPECT_NEAR(Body(plank)->rotation(), 90, 3);
}

TEST_F(Hinge, TheJointComesBackWithThePlank) {
  GameObject* plank = Plank();
  Frames(5);
  plank->SetActive(false);
  EXPECT_FALSE(hinge->isJoined());
  plank->SetActive(true);
  Frames(1);
  EXPECT_TRUE(hinge->isJoined());
  Crate("weight", {2, 0.6f}, {0.8f, 0.8f}, 3);
  Frames(30);
  EXPECT_LT(Body(plank)->rotation(), -5);
  EXPECT_NEAR(Body(plank)->position().y, 0, 0.01f) << "still pinned, not fallen";
}

// A heavy piece falling fast onto a small one resting on a thin plank, as a released fruit does
// under its strong pull: neither goes through, and the plank never leaves its pin.
TEST_F(Hinge, AFastPieceLandingOnAPileKeepsBothOnThePlankAndThePlankOnItsPin) {
  // The challenge plank's proportions: thick as a small piece is wide, heavy next to the pieces.
  GameObject* plank = Crate("plank", {0, 0}, {8, 0.6f}, 60);
  auto* pin = plank->AddComponent<HingeJoint2D>();
  pin->SetUseLimits(true);
  pin->SetLimits({-12, 12});
  GameObject* small = Ball("small", {1, 0.55f}, 0.25f, 0.3f);
  Body(small)->SetGravityScale(4);
  Frames(30);
  GameObject* heavy = Ball("heavy", {1, 4}, 0.35f, 1.5f);
  Body(heavy)->SetGravityScale(20);
  Body(heavy)->SetVelocity({0, -70});
  float worstPin = 0;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    worstPin = std::max(worstPin, Body(plank)->position().Length());
    // Over the plank, above its top face, in its own frame.
    const float a = Body(plank)->rotation() * std::numbers::pi_v<float> / 180;
    for (GameObject* piece : {small, heavy}) {
      const Vector2 at = Body(piece)->position();
      if (std::abs(at.x * std::cos(a) + at.y * std::sin(a)) > 4) continue;
      ASSERT_GT(-at.x * std::sin(a) + at.y * std::cos(a), 0.3f) << piece->name() << " went through, frame " << i;
    }
  }
  EXPECT_LT(worstPin, 0.01f);
}

TEST_F(Hinge, ABodyCanHangFromAnother) {
  physics.SetGravity({0, -9.81f});
  GameObject* post = Crate("post", {0, 0}, {0.2f, 0.2f});
  Body(post)->SetBodyType(RigidbodyType2D::Static);
  GameObject* arm = Crate("arm", {1, 0}, {2, 0.1f});
  auto* joint = arm->AddComponent<HingeJoint2D>();
  joint->SetConnectedBody(Body(post));
  joint->SetAnchor({-1, 0});
  Frames(120);
  // Swinging on a pin at the post: its centre stays one unit from it.
  const Vector2 at = Body(arm)->position();
  EXPECT_NEAR(at.Length(), 1, 0.01f);
  EXPECT_LT(at.y, -0.1f);
}

}  // namespace
