/*
 * Runs bodies through whole frames and checks that the simulation, the body's own values and the
 * object's transform agree. Tests of motion switch gravity off, so that a set velocity or impulse
 * is the only cause of movement and the result can be worked out by hand. Tests of resting pieces
 * keep gravity on, and several wait until the pieces sleep before changing a shape or a support,
 * since the change itself must then wake them. A frame at normal time scale advances the
 * simulation by 1/60 s.
 */
#include <cmath>
#include <functional>
#include <string>

#include "PhysicsTestScene.h"
#include "Platform/Core/Time.h"

using namespace Platform;

namespace {

class PhysicsBodies : public PhysicsTest {
 protected:
  void NoGravity() { physics.SetGravity({0, 0}); }
};

// The body's simulated mass is the set mass: an impulse J changes the velocity by exactly J/m.
struct MassCase {
  const char* name;
  float mass;
  // Takes the base fixture because BodyMass is declared only later. The cases cast it down to
  // BodyMass, which is valid because the one test calling them passes its own BodyMass.
  std::function<GameObject*(PhysicsBodies&)> make;
  // Set the mass only after the body has entered the simulation.
  bool setLate;
};

class BodyMass : public PhysicsBodies, public ::testing::WithParamInterface<MassCase> {
 public:
  // The shape makers are public so that the case lambdas, which are outside the class, can call
  // them. They set no mass; the test does.
  GameObject* Circle(float radius) {
    GameObject* o = GameObject::Create("piece");
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
  }
  GameObject* Boxed(Vector2 size) {
    GameObject* o = GameObject::Create("piece");
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
};

TEST_P(BodyMass, AnImpulseMovesTheBodyAsItsSetMassSays) {
  const MassCase& c = GetParam();
  NoGravity();
  GameObject* piece = c.make(*this);
  Rigidbody2D* body = Body(piece);
  if (!c.setLate) body->SetMass(c.mass);
  Frames(1);
  if (c.setLate) body->SetMass(c.mass);
  EXPECT_FLOAT_EQ(body->mass(), c.mass);
  // The velocity is read with no frame in between, so damping has no time to act. For the smallest
  // piece 0.6 / 0.3 gives 2.
  body->AddForce({0.6f, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(body->velocity().x, 0.6f / c.mass);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyMass,
    ::testing::Values(
        MassCase{"SmallestPiece", 0.3f, [](PhysicsBodies& t) { return static_cast<BodyMass&>(t).Circle(0.5f); }, false},
        MassCase{"LargestPiece", 3.3f, [](PhysicsBodies& t) { return static_cast<BodyMass&>(t).Circle(1.8f); }, false},
        MassCase{"Box", 2.0f,
                 [](PhysicsBodies& t) {
                   // The area is 0.75, so a mass worked out from the shape at a density of 1 would
                   // not be the 2 that was set.
                   return static_cast<BodyMass&>(t).Boxed({3, 0.25f});
                 },
                 false},
        MassCase{"SetAfterEntering", 0.9f, [](PhysicsBodies& t) { return static_cast<BodyMass&>(t).Circle(0.5f); },
                 true},
        MassCase{"UnderAScaledParent", 1.2f,
                 [](PhysicsBodies&) {
                   GameObject* layer = GameObject::Create("layer");
                   layer->transform()->SetLocalScale({0.01f, 0.01f, 1});
                   GameObject* o = GameObject::Create("piece", layer->transform());
                   o->AddComponent<Rigidbody2D>();
                   // Under the parent's scale of 0.01 this radius is 0.4 world units. The mass
                   // must not shrink with it.
                   o->AddComponent<CircleCollider2D>()->SetRadius(40);
                   return o;
                 },
                 false},
        MassCase{"TwoShapesAndATrigger", 1.5f,
                 [](PhysicsBodies& t) {
                   GameObject* o = static_cast<BodyMass&>(t).Circle(0.5f);
                   // A second solid shape off the centre and a large trigger must neither add to
                   // the set mass nor, for a push through the body, alter the velocity change.
                   o->AddComponent<BoxCollider2D>()->SetOffset({1, 0});
                   auto* sensor = o->AddComponent<CircleCollider2D>();
                   sensor->SetRadius(3);
                   sensor->SetIsTrigger(true);
                   return o;
                 },
                 false},
        MassCase{"NoShapeAtAll", 0.6f,
                 [](PhysicsBodies&) {
                   GameObject* o = GameObject::Create("piece");
                   // With no collider there is no area to derive a mass from, so the set value has
                   // to reach the simulation by itself.
                   o->AddComponent<Rigidbody2D>();
                   return o;
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, TheMassStaysExactWhileTheShapeGrows) {
  NoGravity();
  GameObject* piece = Ball("piece", {0, 0}, 0.5f, 0.6f);
  for (int i = 1; i <= 10; ++i) {
    // The scale climbs from 1.2 to 3 over ten frames, so the circle ends with nine times its area
    // while its mass should stay 0.6.
    piece->transform()->SetLocalScale(Vector3::one() * (1 + 0.2f * static_cast<float>(i)));
    Frames(1);
  }
  // Clearing the velocity first leaves the impulse as its only source: 0.3 / 0.6 is 0.5.
  Body(piece)->SetVelocity({});
  Body(piece)->AddForce({0.3f, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(Body(piece)->velocity().x, 0.5f);
}

TEST_F(PhysicsBodies, RotationIsInDegreesBothWays) {
  NoGravity();
  GameObject* piece = Ball("piece", {0, 0}, 0.5f);
  Rigidbody2D* body = Body(piece);
  // Without damping, 90 degrees a second for one second is a turn of 90.
  body->SetAngularDamping(0);
  Frames(1);

  // The transform shows the new angle at once. The frame after that checks that the step does not
  // undo it.
  body->SetRotation(30);
  EXPECT_FLOAT_EQ(piece->transform()->rotation(), 30);
  Frames(1);
  EXPECT_NEAR(body->rotation(), 30, 1e-4f);
  EXPECT_NEAR(piece->transform()->rotation(), 30, 1e-4f);

  body->SetAngularVelocity(90);
  EXPECT_NEAR(body->angularVelocity(), 90, 1e-3f);
  Frames(60);
  // The spin starts from the 30 degrees set above, so a second later the angle is 120.
  EXPECT_NEAR(body->rotation(), 120, 0.01f);
  EXPECT_NEAR(piece->transform()->rotation(), 120, 0.01f);
  EXPECT_NEAR(body->angularVelocity(), 90, 1e-3f);
}

TEST_F(PhysicsBodies, GravityIsEarthsTimesTheBodysScale) {
  GameObject* piece = Ball("piece", {0, 0}, 0.5f);
  Body(piece)->SetGravityScale(2);
  Frames(60);
  EXPECT_NEAR(Body(piece)->velocity().y, -9.81f * 2, 1e-3f);
  // Box2D integrates velocity first, so a second of fall covers a little more than g t^2 / 2.
  EXPECT_LT(piece->transform()->position().y, -9.81f);
  // Sixty whole steps of 1/60 s would give a fall of about 9.97, between the exact 9.81 and this
  // bound.
  EXPECT_GT(piece->transform()->position().y, -10.2f);
  EXPECT_NEAR(piece->transform()->position().x, 0, 1e-6f);
}

TEST_F(PhysicsBodies, ABodyUnderAMovedScaledParentWritesBackInTheParentsSpace) {
  NoGravity();
  // Like a UI layer: 100 local units to the world unit, its origin away from the world's.
  GameObject* layer = GameObject::Create("layer");
  layer->transform()->SetLocalPosition({2, 3});
  layer->transform()->SetLocalScale({0.01f, 0.01f, 1});
  // A radius of 50 is in the parent's units, half a world unit after its scale of 0.01.
  GameObject* piece = Ball("piece", {}, 50, 1, layer->transform());
  // Local x of 100 becomes 100 * 0.01 + 2 = 3 in the world, and y is the parent's 3. The depth of
  // 5 is there to show that writing back leaves z alone.
  piece->transform()->SetLocalPosition({100, 0, 5});
  Body(piece)->SetVelocity({1, 0});
  Frames(1);
  EXPECT_NEAR(Body(piece)->position().x, 3 + 1.0f / 60, 1e-4f);
  EXPECT_NEAR(Body(piece)->position().y, 3, 1e-4f);
  Frames(59);
  EXPECT_NEAR(piece->transform()->position().x, 4, 1e-3f);
  // One world unit of travel is 100 local units, so local x goes from 100 to 200.
  EXPECT_NEAR(piece->transform()->localPosition().x, 200, 0.1f);
  EXPECT_NEAR(piece->transform()->localPosition().y, 0, 1e-3f);
  EXPECT_FLOAT_EQ(piece->transform()->localPosition().z, 5) << "depth is the transform's own";
}

TEST_F(PhysicsBodies, MovingTheTransformByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  NoGravity();
  GameObject* piece = Ball("piece", {0, 0}, 0.5f);
  Body(piece)->SetVelocity({0, 2});
  Frames(10);
  piece->transform()->SetPosition({5, -5});
  Frames(1);
  EXPECT_NEAR(Body(piece)->position().x, 5, 1e-4f);
  // The body has already moved one step on from the new place, which shows that the teleport did
  // not stop it.
  EXPECT_NEAR(Body(piece)->position().y, -5 + 2.0f / 60, 1e-4f);
  EXPECT_NEAR(Body(piece)->velocity().y, 2, 1e-4f);
}

TEST_F(PhysicsBodies, TheParentMovingCarriesTheBodyAlong) {
  NoGravity();
  GameObject* layer = GameObject::Create("layer");
  GameObject* piece = Ball("piece", {1, 0}, 0.5f, 1, layer->transform());
  // This frame lets the body settle at its old place, so the parent's move that follows is a
  // change the simulation has to notice.
  Frames(1);
  layer->transform()->SetLocalPosition({0, 4});
  Frames(1);
  EXPECT_NEAR(Body(piece)->position().y, 4, 1e-4f);
  // The child's local position must stay as it was: the move belongs to the parent and must not be
  // written into the child as well.
  EXPECT_NEAR(piece->transform()->localPosition().y, 0, 1e-4f);
}

TEST_F(PhysicsBodies, NothingMovesAtTimeScaleZero) {
  GameObject* piece = Ball("piece", {0, 0}, 0.5f);
  Frames(10);
  const Vector3 at = piece->transform()->position();
  const int64_t steps = physics.stepCount();
  Time::SetTimeScale(0);
  Frames(30);
  // The steps are counted as well as the position: a paused game runs no steps at all, rather than
  // steps of zero length.
  EXPECT_EQ(physics.stepCount(), steps);
  EXPECT_EQ(piece->transform()->position(), at);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_LT(piece->transform()->position().y, at.y);
}

TEST_F(PhysicsBodies, ValuesSetWhileOutOfTheSimulationApplyWhenItEnters) {
  NoGravity();
  GameObject* piece = Ball("piece", {0, 0}, 0.5f);
  piece->SetActive(false);
  // The object is inactive here, so the values have to be held by the component until the body
  // enters the simulation.
  Body(piece)->SetVelocity({3, 0});
  Body(piece)->SetAngularVelocity(45);
  piece->SetActive(true);
  Frames(60);
  EXPECT_NEAR(piece->transform()->position().x, 3, 1e-3f);
  // Out and back in again: the velocity is kept.
  piece->SetActive(false);
  Frames(5);
  piece->SetActive(true);
  // Read before any frame runs, so the velocity must be back as soon as the object is active.
  EXPECT_NEAR(Body(piece)->velocity().x, 3, 1e-4f);
  Frames(1);
  EXPECT_NEAR(Body(piece)->velocity().x, 3, 1e-4f);
  // Angular damping of 0.5 divides the spin by 1 + 0.5 / 60 on each step. Only the 60 and 1
  // simulated frames count, not the 5 spent inactive, which leaves about 27 of the 45 degrees a
  // second.
  EXPECT_NEAR(Body(piece)->angularVelocity(), 45 * std::pow(1 / (1 + 0.5f / 60), 61.0f), 0.5f);
}

TEST_F(PhysicsBodies, AGrowingCirclePushesItsNeighbourWithoutEndingItsContacts) {
  GameObject* floor = Wall("floor", {0, -0.5f}, {20, 1});
  GameObject* grower = Ball("grower", {0, 0.5f}, 0.5f);
  // The centres are 1.2 apart and the radii add up to 1, so a gap of 0.2 remains and contact
  // begins only through the growth.
  GameObject* neighbour = Ball("neighbour", {1.2f, 0.5f}, 0.5f);
  ContactLog* log = Listen(grower);
  Listen(floor);
  FramesUntil([&] { return Body(neighbour)->IsSleeping() && Body(grower)->IsSleeping(); });
  const float neighbourX = Body(neighbour)->position().x;
  // Grow to twice the size over 0.8 s, as a merged piece does.
  for (int i = 1; i <= 48; ++i) {
    grower->transform()->SetLocalScale(Vector3::one() * (1 + static_cast<float>(i) / 48));
    Frames(1);
  }
  Frames(60);
  EXPECT_GT(Body(neighbour)->position().x, neighbourX + 0.1f) << "the neighbour was pushed aside";
  // Grown to radius 1, the ball touches its neighbour of radius 0.5 when their centres are 1.5
  // apart.
  EXPECT_NEAR((Body(neighbour)->position() - Body(grower)->position()).Length(), 1.5f, 0.02f);
  EXPECT_NEAR(Body(grower)->position().y, 1.0f, 0.02f) << "the grower stands on the floor at its new size";
  EXPECT_EQ(log->Changes(), (std::vector<std::string>{"enter floor", "enter neighbour"}))
      << "rebuilding a shape does not end its contacts";
}

TEST_F(PhysicsBodies, APulsingWallWakesAndPushesWhatRestsOnIt) {
  GameObject* floor = Wall("floor", {0, -0.5f}, {20, 1});
  GameObject* piece = Ball("piece", {0, 0.5f}, 0.5f);
  FramesUntil([&] { return Body(piece)->IsSleeping(); });
  // The piece must really be asleep here, or the test would not show that the growing floor wakes
  // it.
  ASSERT_TRUE(Body(piece)->IsSleeping());
  // The floor grows 30 % taller about its centre: its top rises 0.15.
  floor->transform()->SetLocalScale({1, 1.3f, 1});
  Frames(30);
  EXPECT_NEAR(Body(piece)->position().y, 0.65f, 0.02f);
}

// A static shape is never awake, so nothing in the step would wake a sleeping piece it grows
// into without having touched it before.
TEST_F(PhysicsBodies, AWallGrowingIntoASleepingPieceItDidNotTouchPushesIt) {
  Wall("floor", {0, -0.5f}, {20, 1});
  GameObject* post = Wall("post", {0, 1}, {1, 2});
  // The ball's left edge is at 1.5 and the post's side at 0.5, so they have never touched when the
  // post grows.
  GameObject* piece = Ball("piece", {2, 0.5f}, 0.5f);
  FramesUntil([&] { return Body(piece)->IsSleeping(); });
  ASSERT_TRUE(Body(piece)->IsSleeping());
  // Three and a half times as wide: its right side moves from 0.5 to 1.75, into the piece.
  post->transform()->SetLocalScale({3.5f, 1, 1});
  Frames(30);
  // The post's side at 1.75 plus the radius of 0.5 puts the ball at 2.25 once it is clear; the
  // bound leaves a little slack.
  EXPECT_GT(Body(piece)->position().x, 2.2f) << "pushed out of the post";
}

TEST_F(PhysicsBodies, TakingASupportAwayWakesWhatRestsOnIt) {
  Wall("floor", {0, -0.5f}, {20, 1});
  GameObject* crate = Crate("crate", {0, 0.5f}, {2, 1});
  GameObject* piece = Ball("piece", {0, 1.5f}, 0.5f);
  FramesUntil([&] { return Body(piece)->IsSleeping() && Body(crate)->IsSleeping(); });
  ASSERT_TRUE(Body(piece)->IsSleeping());
  // The sleeping ball loses its support here. If it were not woken it would hang at 1.5 instead of
  // falling to 0.5.
  crate->SetActive(false);
  Frames(60);
  EXPECT_NEAR(Body(piece)->position().y, 0.5f, 0.02f) << "fell onto the floor";
}

TEST_F(PhysicsBodies, AColliderWithoutABodyIsAStaticOneThatCodeCanMove) {
  GameObject* floor = Wall("floor", {0, -0.5f}, {20, 1});
  GameObject* piece = Ball("piece", {0, 0.5f}, 0.5f);
  Frames(30);
  // The floor's top jumps from 0 to 1, leaving the ball inside it. The ball has to be pushed out
  // upwards and come to rest with its centre at 1.5.
  floor->transform()->SetPosition({0, 0.5f});
  Frames(30);
  EXPECT_NEAR(Body(piece)->position().y, 1.5f, 0.02f);
  // The floor has no Rigidbody2D yet counts as a body of the simulation, next to the ball's.
  EXPECT_EQ(physics.bodyCount(), 2);
}

}  // namespace
