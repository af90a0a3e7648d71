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
