#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "Platform/Core/World.h"

using namespace Platform;

namespace {

using Lines = std::vector<std::string>;

// Keeps the last enter and the last stay its object was told.
struct Grab : Component {
  Collision2D enter;
  Collision2D stay;
  void OnCollisionEnter2D(const Collision2D& c) override { enter = c; }
  void OnCollisionStay2D(const Collision2D& c) override { stay = c; }
  bool WantsContactStays() const override { return true; }
};

class PhysicsContacts : public PhysicsTest {
 protected:
  // A floor whose top is at y = 0, and a ball of radius 0.5 dropped onto it from `height`.
  void DropBallOnFloor(float height = 1.0f) {
    floor = Wall("floor", {0, -0.5f}, {10, 1});
    ball = Ball("ball", {0, height}, 0.5f);
    floorLog = Listen(floor);
    ballLog = Listen(ball);
  }
  void LetItSettle() {
    FramesUntil([&] { return Body(ball)->IsSleeping(); });
    ASSERT_TRUE(Body(ball)->IsSleeping());
  }

  GameObject* floor = nullptr;
  GameObject* ball = nullptr;
  ContactLog* floorLog = nullptr;
  ContactLog* ballLog = nullptr;
};

TEST_F(PhysicsContacts, ALandingEntersOnceThenStaysEveryStepEvenWhileAsleep) {
  DropBallOnFloor();
  FramesUntil([&] { return floorLog->enters > 0; });
  ASSERT_EQ(floorLog->enters, 1);
  EXPECT_EQ(floorLog->stays, 0) << "the step that begins a contact reports the enter alone";

  const int64_t stepsAtEnter = physics.stepCount();
  LetItSettle();
  Frames(60);  // a second asleep
  const int stepsSince = static_cast<int>(physics.stepCount() - stepsAtEnter);
  EXPECT_TRUE(Body(ball)->IsSleeping());
  for (const ContactLog* log : {floorLog, ballLog}) {
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->stays, stepsSince);
    EXPECT_EQ(log->exits, 0);
  }
  EXPECT_EQ(floorLog->Changes(), (Lines{"enter ball"}));
  for (const std::string& line : ballLog->journal) EXPECT_EQ(line.find("upper"), std::string::npos) << line;
  EXPECT_TRUE(Shape(ball)->IsTouching(Shape(floor)));
  EXPECT_TRUE(Shape(floor)->IsTouching(Shape(ball)));
}

// Every touching pair is a stay on every step: they go only to the components that ask for
// them, while enters and exits go to every component.
TEST_F(PhysicsContacts, StaysComeOnlyToComponentsThatAskForThem) {
  struct Counter : Component {
    int enters = 0, stays = 0, exits = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
  };
  DropBallOnFloor();
  auto* deaf = ball->AddComponent<Counter>();
  LetItSettle();
  ball->transform()->SetPosition({0, 5});
  Frames(2);
  EXPECT_EQ(deaf->enters, 1);
  EXPECT_EQ(deaf->exits, 1);
  EXPECT_EQ(deaf->stays, 0) << "it does not ask for stays";
  EXPECT_GT(ballLog->stays, 10) << "the log on the same object asks for them";
}

// Moved from one floor onto another between two steps: one pair ends as another begins, as many
// pairs touch as before, and both changes are told.
TEST_F(PhysicsContacts, APairThatEndsAsAnotherBeginsIsToldBoth) {
  Wall("left", {-3, -0.5f}, {2, 1});
  Wall("right", {3, -0.5f}, {2, 1});
  ball = Ball("ball", {-3, 0.5f}, 0.5f);
  ballLog = Listen(ball);
  LetItSettle();
  ball->transform()->SetPosition({3, Body(ball)->position().y});
  Frames(1);
  EXPECT_EQ(ballLog->Changes(), (Lines{"enter left", "exit left", "enter right"}));
  const int stays = ballLog->stays;
  Frames(1);
  EXPECT_EQ(ballLog->stays, stays + 1) << "the new pair stays from the next step";
}

TEST_F(PhysicsContacts, TheCollisionTellsEachSideTheOtherAndTheWayItIsPushed) {
  DropBallOnFloor();
  const Collision2D& seen = ball->AddComponent<Grab>()->enter;
  FramesUntil([&] { return ballLog->enters > 0; });
  EXPECT_EQ(seen.gameObject(), floor);
  EXPECT_EQ(seen.collider, Shape(floor));
  EXPECT_EQ(seen.otherCollider, Shape(ball));
  EXPECT_EQ(seen.rigidbody, nullptr);
  EXPECT_EQ(seen.otherRigidbody, Body(ball));
  ASSERT_GE(seen.contactCount, 1);
  EXPECT_NEAR(seen.GetContact(0).normal.x, 0, 1e-4f);
  EXPECT_NEAR(seen.GetContact(0).normal.y, 1, 1e-4f) << "the floor pushes the ball up";
  EXPECT_NEAR(seen.GetContact(0).point.y, 0, 0.05f);
  // Dropped half a unit: it met the floor at sqrt(2 g h).
  EXPECT_NEAR(seen.relativeVelocity.y, std::sqrt(2 * 9.81f * 0.5f), 0.3f) << "the floor comes up at the ball";
}

// The floor (made first) hears each stay before the ball and shoves the ball in it: the ball is
// told how the pair moves after that, the floor how it moved before.
TEST_F(PhysicsContacts, EachSideOfAStayIsToldTheMotionAsItsTurnComes) {
  struct Shove : Component {
    Rigidbody2D* target = nullptr;
    std::vector<Vector2> seen;
    void OnCollisionStay2D(const Collision2D& c) override {
      seen.push_back(c.relativeVelocity);
      target->SetVelocity({3, 0});
    }
    bool WantsContactStays() const override { return true; }
  };
  DropBallOnFloor();
  LetItSettle();
  Shove* shove = floor->AddComponent<Shove>();
  shove->target = Body(ball);
  const Collision2D& ballSees = ball->AddComponent<Grab>()->stay;
  FramesUntil([&] { return !shove->seen.empty(); });
  ASSERT_FALSE(shove->seen.empty());
  EXPECT_NEAR(shove->seen[0].x, 0, 1e-3f) << "asleep until the floor's own hook shoved it";
  EXPECT_NEAR(shove->seen[0].y, 0, 1e-3f);
  EXPECT_EQ(ballSees.relativeVelocity.x, -3.0f) << "the floor's motion minus the shoved ball's";
  EXPECT_EQ(ballSees.relativeVelocity.y, 0.0f);
}

// A sleeping pair's points are kept from step to step; once the ball rolls they follow it.
TEST_F(PhysicsContacts, AStaysContactPointFollowsABallThatWakesAndRolls) {
  DropBallOnFloor();
  const Collision2D& seen = ball->AddComponent<Grab>()->stay;
  LetItSettle();
  Frames(5);
  ASSERT_GE(seen.contactCount, 1);
  EXPECT_NEAR(seen.GetContact(0).point.x, 0, 0.01f);
  Body(ball)->SetVelocity({2, 0});
  Frames(30);
  ASSERT_GE(seen.contactCount, 1);
  EXPECT_NEAR(seen.GetContact(0).point.x, Body(ball)->position().x, 0.01f) << "the point is under the ball";
  EXPECT_GT(seen.GetContact(0).point.x, 0.3f);
}

// A pair whose hearers only ask whom they touch is told its stays without points. The points are
// worked out afresh once someone wants them again, even for a pair that has slept since: not
// the ones of before it rolled.
TEST_F(PhysicsContacts, StaysWithoutPointsForHearersThatDoNotWantThem) {
  struct Pointless : Grab {
    bool WantsStayContactPoints() const override { return false; }
  };
  Wall("floor", {0, -0.5f}, {10, 1});
  ball = Ball("ball", {0, 0.5f}, 0.5f);
  const Collision2D& blind = ball->AddComponent<Pointless>()->stay;
  Frames(5);
  ASSERT_NE(blind.collider, nullptr) << "the stays still come";
  EXPECT_EQ(blind.contactCount, 0);
  Grab* first = ball->AddComponent<Grab>();
  Frames(2);
  ASSERT_GE(first->stay.contactCount, 1);
  EXPECT_NEAR(first->stay.GetContact(0).point.x, 0, 0.01f);

  Destroy(first);
  Frames(2);
  EXPECT_EQ(blind.contactCount, 0) << "nobody wants the points once their only hearer is gone";
  Body(ball)->SetVelocity({2, 0});
  Frames(30);
  Body(ball)->SetVelocity({0, 0});
  Body(ball)->SetAngularVelocity(0);
  FramesUntil([&] { return Body(ball)->IsSleeping(); });
  ASSERT_TRUE(Body(ball)->IsSleeping());
  ASSERT_GT(Body(ball)->position().x, 0.3f);
  const Collision2D& seen = ball->AddComponent<Grab>()->stay;
  Frames(2);
  EXPECT_TRUE(Body(ball)->IsSleeping());
  ASSERT_GE(seen.contactCount, 1);
  EXPECT_NEAR(seen.GetContact(0).point.x, Body(ball)->position().x, 0.01f) << "not the point from before it rolled";
}

TEST_F(PhysicsContacts, HooksRunAfterTheStepWithTheTransformsAlreadyWrittenBack) {
  DropBallOnFloor(3);
  struct Check : Component {
    bool ran = false;
    bool agreed = false;
    void OnCollisionEnter2D(const Collision2D& c) override {
      ran = true;
      const Rigidbody2D* body = c.otherRigidbody;
      agreed = body->position() == transform()->position().xy() && body->rotation() == transform()->rotation();
    }
  };
  auto* check = ball->AddComponent<Check>();
  FramesUntil([&] { return check->ran; });
  EXPECT_TRUE(check->agreed);
}

// Every way a touching pair can end reports one exit to the floor, and no stay after it.
struct EndingCase {
  const char* name;
  std::function<void(GameObject* ball)> end;
  // The exit is reported before the next frame (the collider left the simulation at once).
  bool immediate;
  // The ball's own object still hears its exit.
  bool ballHears;
};

class PairEndings : public PhysicsContacts, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(PairEndings, TheFloorHearsOneExitAndNoMoreStays) {
  const EndingCase& c = GetParam();
  DropBallOnFloor();
  LetItSettle();
  const int staysBefore = floorLog->stays;
  const WeakRef<ContactLog> ballSide(ballLog);

  c.end(ball);
  EXPECT_EQ(floorLog->exits, c.immediate ? 1 : 0);
  Frames(1);
  const int staysAtExit = floorLog->stays;
  EXPECT_LE(staysAtExit, staysBefore + 1);
  Frames(30);

  EXPECT_EQ(floorLog->Changes(), (Lines{"enter ball", "exit ball"}));
  EXPECT_EQ(floorLog->stays, staysAtExit);
  if (c.ballHears) {
    ASSERT_TRUE(ballSide);
    EXPECT_EQ(ballSide->Changes(), (Lines{"enter floor", "exit floor"}));
  } else if (ballSide) {
    EXPECT_EQ(ballSide->exits, 0);
  }
  EXPECT_EQ(physics.touchingPairCount(), 0);
  EXPECT_FALSE(Shape(floor)->IsTouching(ballSide ? Shape(ball) : nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairEndings,
    ::testing::Values(
        EndingCase{"Separation",
                   [](GameObject* b) {
                     b->GetComponent<Rigidbody2D>()->SetVelocity({0, 20});
                   },
                   false, true},
        EndingCase{"TeleportAway",
                   [](GameObject* b) {
                     b->transform()->SetPosition({0, 50});
                   },
                   false, true},
        EndingCase{"ColliderDisabled", [](GameObject* b) { b->GetComponent<Collider2D>()->SetEnabled(false); }, true,
                   true},
        EndingCase{"ObjectDeactivated", [](GameObject* b) { b->SetActive(false); }, true, false},
        EndingCase{"ObjectDestroyed", [](GameObject* b) { Destroy(b); }, false, false},
        EndingCase{"ColliderDestroyed", [](GameObject* b) { Destroy(b->GetComponent<Collider2D>()); }, false, true},
        EndingCase{"BodyNoLongerSimulated", [](GameObject* b) { b->GetComponent<Rigidbody2D>()->SetSimulated(false); },
                   true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, ADestroyedObjectReportsItsExitsBeforeItIsGone) {
  DropBallOnFloor();
  LetItSettle();
  Destroy(ball);
  EXPECT_EQ(floorLog->exits, 0) << "destroy is deferred to the end of the frame";
  Frames(1);
  EXPECT_EQ(floorLog->exits, 1);
  EXPECT_EQ(World::Current().FindObject("ball"), nullptr);
}

TEST_F(PhysicsContacts, AColliderSwitchedBackOnEntersAgain) {
  DropBallOnFloor();
  LetItSettle();
  Shape(ball)->SetEnabled(false);
  Frames(1);
  Shape(ball)->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(floorLog->Changes(), (Lines{"enter ball", "exit ball", "enter ball"}));
}

// A trigger zone around the floor's middle, from y = -0.5 to 2.
struct TriggerCase {
  const char* name;
  float dropHeight;
  std::function<void(GameObject* ball, GameObject* zone)> act;
  Lines zoneHears;
  Lines ballHears;
};

class TriggerEndings : public PhysicsContacts, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerEndings, TheZoneHearsWhatEntersAndLeaves) {
  const TriggerCase& c = GetParam();
  DropBallOnFloor(c.dropHeight);
  GameObject* zone = Wall("zone", {0, 0.75f}, {4, 2.5f});
  Shape(zone)->SetIsTrigger(true);
  ContactLog* zoneLog = Listen(zone);
  FramesUntil([&] { return Body(ball)->IsSleeping(); });
  c.act(ball, zone);
  Frames(30);
  EXPECT_EQ(zoneLog->Changes(), c.zoneHears);
  EXPECT_EQ(ballLog->TriggerChanges(), c.ballHears);
  EXPECT_EQ(zoneLog->enters + zoneLog->exits, 0) << "a trigger never collides";
}

const auto nothing = [](GameObject*, GameObject*) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerEndings,
    ::testing::Values(TriggerCase{"FallsInAndRests", 5, nothing, {"trigger enter ball"}, {"trigger enter zone"}},
                      TriggerCase{"BouncedOut",
                                  5,
                                  [](GameObject* b, GameObject*) {
                                    b->GetComponent<Rigidbody2D>()->SetVelocity({0, 15});
                                  },
                                  {"trigger enter ball", "trigger exit ball"},
                                  {"trigger enter zone", "trigger exit zone"}},
                      TriggerCase{"DeactivatedInside",
                                  5,
                                  [](GameObject* b, GameObject*) { b->SetActive(false); },
                                  {"trigger enter ball", "trigger exit ball"},
                                  {"trigger enter zone"}},
                      TriggerCase{"ColliderOffInside",
                                  5,
                                  [](GameObject* b, GameObject*) { b->GetComponent<Collider2D>()->SetEnabled(false); },
                                  {"trigger enter ball", "trigger exit ball"},
                                  {"trigger enter zone", "trigger exit zone"}},
                      TriggerCase{"TriggerSwitchedOff",
                                  5,
                                  [](GameObject*, GameObject* z) { z->GetComponent<Collider2D>()->SetEnabled(false); },
                                  {"trigger enter ball", "trigger exit ball"},
                                  {"trigger enter zone", "trigger exit zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, ABallFallsThroughATriggerUntouched) {
  floor = Wall("floor", {0, -10.5f}, {10, 1});
  GameObject* zone = Wall("zone", {0, 0}, {4, 1});
  Shape(zone)->SetIsTrigger(true);
  ContactLog* zoneLog = Listen(zone);
  ball = Ball("ball", {0, 3}, 0.25f);
  FramesUntil([&] { return Body(ball)->position().y < -5; });
  EXPECT_EQ(zoneLog->Changes(), (Lines{"trigger enter ball", "trigger exit ball"}));
  EXPECT_NEAR(Body(ball)->position().x, 0, 1e-4f);
  EXPECT_NEAR(Body(ball)->velocity().x, 0, 1e-4f);
}

// A ball of the group falls through the first floor of the group, hearing nothing of it, and
// lands on the floor below, which is in no group; the group can be left again.
TEST_F(PhysicsContacts, CollidersOfOneGroupPassThroughEachOther) {
  GameObject* upper = Wall("upper", {0, -0.5f}, {10, 1});
  floor = Wall("floor", {0, -5.5f}, {10, 1});
  ball = Ball("ball", {0, 1}, 0.5f);
  Shape(upper)->SetCollisionGroup(3);
  Shape(ball)->SetCollisionGroup(3);
  ballLog = Listen(ball);
  LetItSettle();
  EXPECT_NEAR(Body(ball)->position().y, -4.5f, 0.02f) << "through the upper floor onto the lower";
  for (const std::string& line : ballLog->journal) EXPECT_EQ(line.find("upper"), std::string::npos) << line;

  Shape(ball)->SetCollisionGroup(0);
  Body(ball)->SetPosition({0, 1});
  LetItSettle();
  EXPECT_NEAR(Body(ball)->position().y, 0.5f, 0.02f) << "out of the group it lands on the upper floor";
}

// Balls made before the box they land in, top first, so Box2D meets the pairs in another order
// than the colliders were made. On every step, settling or asleep, the pairs are told in the order
// of their colliders' making (the earlier collider of a pair first, then the later), each side
// told that the other is the one it touches.
TEST_F(PhysicsContacts, APilesPairsAreToldInTheOrderTheirCollidersWereMade) {
  struct Told {
    int64_t step;
    uint64_t self;
    uint64_t other;
  };
  struct Teller : Component {
    std::vector<Told>* told = nullptr;
    PhysicsWorld* world = nullptr;
    void OnCollisionEnter2D(const Collision2D& c) override { Note(c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note(c); }
    bool WantsContactStays() const override { return true; }
    void Note(const Collision2D& c) {
      EXPECT_EQ(c.otherCollider->gameObject(), gameObject());
      told->push_back({world->stepCount(), c.otherCollider->serial(), c.collider->serial()});
    }
  };
  std::vector<GameObject*> objects;
  for (int i = 0; i < 8; ++i)
    objects.push_back(Ball("ball" + std::to_string(i), {(i % 3 - 1) * 0.45f, 6.0f - 0.8f * i}, 0.4f));
  objects.push_back(Wall("left", {-1.5f, 2}, {1, 6}));
  objects.push_back(Wall("right", {1.5f, 2}, {1, 6}));
  objects.push_back(Wall("floor", {0, -0.5f}, {4, 1}));
  std::vector<Told> told;
  for (GameObject* object : objects) {
    auto* teller = object->AddComponent<Teller>();
    teller->told = &told;
    teller->world = &physics;
  }
  Frames(240);
  ASSERT_TRUE(Body(objects.front())->IsSleeping()) << "the pile settles within the frames run";
  ASSERT_GT(told.size(), 1000u);
  for (size_t i = 0; i < told.size(); i += 2) {
    ASSERT_LT(i + 1, told.size());
    const Told& first = told[i];
    const Told& second = told[i + 1];
    // Both sides of a pair, one after the other, the earlier collider first.
    ASSERT_EQ(first.step, second.step) << i;
    ASSERT_EQ(first.self, second.other) << i;
    ASSERT_EQ(first.other, second.self) << i;
    ASSERT_LT(first.self, first.other) << i;
    if (i + 2 < told.size() && told[i + 2].step == first.step) {
      const Told& next = told[i + 2];
      ASSERT_TRUE(first.self < next.self || (first.self == next.self && first.other < next.other))
          << "step " << first.step << ": pair " << first.self << "-" << first.other << " before " << next.self << "-"
          << next.other;
    }
  }
}

// Two equal balls side by side, each of which, on touching the other, takes both off the board
// (as merging pieces do): the pair is handled once, and the floor hears both leave.
TEST_F(PhysicsContacts, AHookThatTakesBothPartiesAwayIsTheOnlyOneToRun) {
  floor = Wall("floor", {0, -0.5f}, {10, 1});
  floorLog = Listen(floor);
  struct Merge : Component {
    int* merges = nullptr;
    void OnCollisionStay2D(const Collision2D& c) override { Take(c); }
    void OnCollisionEnter2D(const Collision2D& c) override { Take(c); }
    bool WantsContactStays() const override { return true; }
    void Take(const Collision2D& c) {
      if (!c.gameObject()->CompareTag("Piece")) return;
      ++*merges;
      GameObject* other = c.gameObject();
      gameObject()->SetActive(false);
      other->SetActive(false);
    }
  };
  int merges = 0;
  GameObject* left = Ball("left", {-0.6f, 0.5f}, 0.5f);
  GameObject* right = Ball("right", {0.6f, 0.5f}, 0.5f);
  for (GameObject* piece : {left, right}) {
    piece->SetTag("Piece");
    piece->AddComponent<Merge>()->merges = &merges;
  }
  Frames(5);
  EXPECT_EQ(merges, 0);
  Body(right)->SetVelocity({-3, 0});
  FramesUntil([&] { return merges > 0; }, 60);
  Frames(5);
  EXPECT_EQ(merges, 1);
  EXPECT_EQ(floorLog->Changes(), (Lines{"enter left", "enter right", "exit left", "exit right"}));
  EXPECT_EQ(physics.touchingPairCount(), 0);
}

TEST_F(PhysicsContacts, AHookFindsTheComponentTheOtherColliderNamesWhileItLives) {
  // Notes, on every stay, what the other side's collider names.
  struct Ask : Component {
    std::vector<Component*> named;
    void OnCollisionStay2D(const Collision2D& c) override { named.push_back(c.collider->contactOwner()); }
    bool WantsContactStays() const override { return true; }
  };
  DropBallOnFloor();
  LetItSettle();
  Ask* floorAsks = floor->AddComponent<Ask>();
  Grab* owner = ball->AddComponent<Grab>();
  EXPECT_EQ(Shape(ball)->contactOwner(), nullptr) << "names nothing until told";
  Shape(ball)->SetContactOwner(owner);
  Frames(3);
  ASSERT_FALSE(floorAsks->named.empty());
  EXPECT_EQ(floorAsks->named.back(), owner);
  Destroy(owner);
  Frames(1);
  floorAsks->named.clear();
  Frames(3);
  ASSERT_FALSE(floorAsks->named.empty()) << "the pair still touches";
  EXPECT_EQ(floorAsks->named.back(), nullptr) << "a destroyed component is never handed out";
  EXPECT_EQ(Shape(ball)->contactOwner(), nullptr);
}

}  // namespace
