/*
 * Checks the easing curves as plain functions and then tweens running on an engine whose clock the
 * tests step by hand. The fixture adds the tween system to that engine first, because a tween made
 * without one yields only an inactive handle. A test makes a tween on a transform or component,
 * runs an exact number of frames and compares the value with the curve at that time. Sixty frames
 * make one second, so frame counts in the tests are durations times 60. Handles and target-wide
 * calls then complete or kill tweens between frames.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Tween/Easing.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/TweenSystem.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

// The constructor adds the system to the engine inherited from EngineTest, so it is in place
// before a test body makes its first tween.
class Tweens : public EngineTest {
 protected:
  Tweens() : tweens(TweenSystem::AddTo(engine)) {}
  Transform* Thing(const std::string& name = "thing") { return GameObject::Create(name)->transform(); }
  TweenSystem& tweens;
};

TEST(Easings, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (const Ease ease : Easing::kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    // The ends are compared exactly, with no tolerance, so a finished tween can land on precisely
    // the value it was given.
    EXPECT_EQ(Easing::Evaluate(ease, 0), 0);
    EXPECT_EQ(Easing::Evaluate(ease, 1), 1);
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0) << "time before the start is the start";
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1) << "time after the end is the end";
    // No jumps: neighbouring samples stay close (the InOut halves meet in the middle).
    float previous = 0;
    // A limit of 0.06 per step of 1/1000 allows slopes up to 60, so steep curves pass while a
    // break between two pieces of a curve fails.
    for (int i = 1; i <= 1000; ++i) {
      const float value = Easing::Evaluate(ease, static_cast<float>(i) / 1000);
      EXPECT_LT(std::abs(value - previous), 0.06f) << "at " << i;
      previous = value;
    }
  }
}

struct CurvePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(Easings, CurvesHaveTheirShapes) {
  // The values follow from the powers: OutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and InOutQuart at
  // 0.25 is 8 * 0.25^4 = 0.03125. OutBounce is sampled at 1/2.75, where its first arc touches the
  // end value.
  const CurvePoint points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::InOutCubic, 0.5f, 0.5f},
  };
  for (const CurvePoint& p : points)
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f) << static_cast<int>(p.ease) << " at " << p.t;

  // Samples 1001 points, both ends included, and keeps the highest or lowest. The starting values
  // of -10 and 10 lie far outside the curves' range, so the first sample replaces them.
  auto extreme = [](Ease ease, bool highest) {
    float best = highest ? -10.0f : 10.0f;
    for (int i = 0; i <= 1000; ++i) {
      const float v = Easing::Evaluate(ease, static_cast<float>(i) / 1000);
      best = highest ? std::max(best, v) : std::min(best, v);
    }
    return best;
  };
  EXPECT_NEAR(extreme(Ease::OutBack, true), 1.1f, 0.01f) << "overshoots by about a tenth";
  EXPECT_NEAR(extreme(Ease::InBack, false), -0.1f, 0.01f) << "winds back by about a tenth first";
  EXPECT_GT(extreme(Ease::OutElastic, true), 1.3f);
  EXPECT_LE(extreme(Ease::OutBounce, true), 1.0f) << "a bounce never passes its end";
  EXPECT_NEAR(extreme(Ease::OutSpring, true), 1.04f, 0.01f) << "a spring overshoots by a few percent";
  EXPECT_GT(Easing::Evaluate(Ease::OutSpring, 1 / 16.0f), 0.85f) << "and is nearly there at once";
  EXPECT_GT(extreme(Ease::OutSpring, false), -1e-6f) << "it never dips below its start";
}

TEST_F(Tweens, AScaleTweenArrivesExactlyOnTimeAndCallsOnCompleteOnce) {
  Transform* thing = Thing();
  int completed = 0;
  const TweenHandle tween = Tween::Scale(thing, 2.0f, 0.5f).OnComplete([&] { ++completed; });
  // 15 of the tween's 30 frames, so time is at 0.5, where OutQuad gives 0.75 and the scale is
  // 1.75.
  Frames(15);
  EXPECT_NEAR(thing->localScale().x, 1 + Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-3f) << "OutQuad by default";
  EXPECT_TRUE(tween.IsActive());
  // Frame 29 is the last one before the end. Checking here and again one frame later pins
  // completion to frame 30, neither early nor late.
  Frames(14);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(thing->localScale(), (Vector3{2, 2, 2}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween.IsActive());
  Frames(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

// The final scale depends on the loop type: an even number of yoyo loops returns to 1, an odd
// number ends at 1.3, restart ends at 1.3 whatever the count, and three incremental loops give 1 +
// 3 * 0.3 = 1.9.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  float finalScale;
};

class TweenLoops : public Tweens, public ::testing::WithParamInterface<LoopCase> {};

// Loops of 0.1 s from scale 1 to 1.3, out-quartic, like the box's pulse.
TEST_P(TweenLoops, EndWhereTheirLastLoopEnds) {
  const LoopCase& c = GetParam();
  Transform* thing = Thing();
  int completed = 0;
  Tween::Scale(thing, {1.3f, 1, 1}, 0.1f).SetEase(Ease::OutQuart).SetLoops(c.loops, c.type).OnComplete([&] {
    ++completed;
  });
  // A loop of 0.1 s is 6 frames. With 8 loops that is 48 frames: 3 are run first, then 44, and the
  // single frame after them must be the one that completes.
  const int frames = c.loops * 6;
  Frames(3);
  EXPECT_NEAR(thing->localScale().x, 1 + 0.3f * 0.9375f, 1e-3f) << "half way through the first loop";
  Frames(frames - 4);
  EXPECT_EQ(completed, 0) << "still in the last loop";
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(thing->localScale().x, c.finalScale);
  EXPECT_FLOAT_EQ(thing->localScale().y, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLoops,
                         ::testing::Values(LoopCase{"EightYoyoLoopsComeBack", 8, LoopType::Yoyo, 1.0f},
                                           LoopCase{"SevenYoyoLoopsEndOut", 7, LoopType::Yoyo, 1.3f},
                                           LoopCase{"RestartLoops", 3, LoopType::Restart, 1.3f},
                                           LoopCase{"IncrementalLoopsAddUp", 3, LoopType::Incremental, 1.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Tweens, AYoyoLoopRunsTheSameCurveBackwards) {
  Transform* thing = Thing();
  Tween::Scale(thing, 2.0f, 0.1f).SetEase(Ease::InCubic).SetLoops(2, LoopType::Yoyo);
  Frames(2);
  const float out = thing->localScale().x;
  Frames(8);  // two frames before the end of the way back
  // Frame 2 is a third of the way out and frame 10 a third from the end of the way back, so both
  // give 1 + (1/3)^3, about 1.037. Easing the way back afresh would give about 1.70 instead.
  EXPECT_NEAR(thing->localScale().x, out, 1e-3f);
}

TEST_F(Tweens, AnEndlessIncrementalSpinKeepsTurning) {
  Transform* spinner = Thing();
  const TweenHandle spin = Tween::LocalRotate(spinner, -540, 1, RotateMode::FastBeyond360)
                               .SetEase(Ease::Linear)
                               .SetLoops(-1, LoopType::Incremental);
  Seconds(2.5);
  // Each one-second loop adds -540 degrees, so 2.5 loops make -1350. The angle is not wrapped into
  // one turn.
  EXPECT_NEAR(spinner->localRotation(), -1350, 0.5f);
  EXPECT_TRUE(spin.IsActive());
  spin.Kill();
  const float stopped = spinner->localRotation();
  Frames(10);
  EXPECT_EQ(spinner->localRotation(), stopped);
}

TEST_F(Tweens, AFastRotationTurnsTheShortWay) {
  Transform* thing = Thing();
  Tween::Rotate(thing, 350, 1).SetEase(Ease::Linear);
  Seconds(0.5);
  // From 0, the short way to 350 is -10 degrees, so half way is -5 and not 175.
  EXPECT_NEAR(thing->rotation(), -5, 0.01f);
  Seconds(0.5);
  // The end may read as -10 or 350, which are the same direction. The remainder by 360 treats them
  // as equal.
  EXPECT_NEAR(std::remainder(thing->rotation() - 350, 360.0f), 0, 1e-3f);
}

TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroWhileRealTimeOnesRun) {
  Transform* scaled = Thing("scaled");
  Transform* real = Thing("real");
  Tween::Move(scaled, {10, 0}, 1).SetEase(Ease::Linear);
  Tween::Move(real, {10, 0}, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_EQ(scaled->position().x, 0);
  EXPECT_NEAR(real->position().x, 5, 1e-3f);
  Time::SetTimeScale(1);
  Frames(30);
  EXPECT_NEAR(scaled->position().x, 5, 1e-3f);
  EXPECT_EQ(real->position().x, 10);
}

TEST_F(Tweens, CompletingATargetJumpsToTheEndAndCallsOnComplete) {
  Transform* thing = Thing();
  Transform* other = Thing("other");
  int completed = 0;
  Tween::Scale(thing, 3.0f, 1).OnComplete([&] { ++completed; });
  Tween::LocalRotate(thing, 90, 1).SetDelay(5).OnComplete([&] { ++completed; });
  Tween::Scale(other, 3.0f, 1);
  Frames(10);
  // Returns how many tweens it completed: the running scale and the rotation that still has most
  // of its 5 s delay ahead. The second call below finds none left.
  EXPECT_EQ(Tween::Complete(thing), 2);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(thing->localScale().x, 3);
  EXPECT_EQ(thing->localRotation(), 90) << "even one still waiting out its delay";
  EXPECT_EQ(tweens.activeCount(), 1) << "another target's tween runs on";
  EXPECT_EQ(Tween::Complete(thing), 0);
}

TEST_F(Tweens, KillingATargetStopsItWhereItIsWithoutOnComplete) {
  Transform* thing = Thing();
  int completed = 0;
  Tween::Scale(thing, 3.0f, 1).OnComplete([&] { ++completed; });
  Frames(30);
  // Read before the kill, so the comparison at the end also shows that killing does not move the
  // value.
  const float halfWay = thing->localScale().x;
  EXPECT_EQ(Tween::Kill(thing), 1);
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(thing->localScale().x, halfWay);
}

TEST_F(Tweens, AnEndlessTweenCompletesAtTheEndOfItsLoop) {
  Transform* shine = Thing();
  int completed = 0;
  Tween::LocalRotate(shine, 360, 10, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental)
      .OnComplete([&] { ++completed; });
  Seconds(12);
  Tween::Complete(shine);
  EXPECT_EQ(completed, 1);
  // 12 s is inside the second loop of 10 s, at 432 degrees. Completing goes to that loop's end, 2
  // * 360 = 720, since an endless tween has no last loop.
  EXPECT_FLOAT_EQ(shine->localRotation(), 720);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(Tweens, ATweenMadeInOnCompleteSurvivesTheCompleteThatCalledIt) {
  Transform* thing = Thing();
  TweenHandle next;
  // The new tween has the same target as the one being completed. Complete must not sweep it up
  // too, or it would jump to 0.5 and be inactive straight away.
  Tween::Scale(thing, 2.0f, 1).OnComplete([&] { next = Tween::Scale(thing, 0.5f, 1); });
  Tween::Complete(thing);
  EXPECT_TRUE(next.IsActive());
  Seconds(1);
  EXPECT_EQ(thing->localScale().x, 0.5f);
}

TEST_F(Tweens, ATweenOfADestroyedTargetStopsSilently) {
  GameObject* object = GameObject::Create("doomed");
  int completed = 0;
  const TweenHandle tween = Tween::Scale(object->transform(), 2.0f, 0.5f).OnComplete([&] { ++completed; });
  Frames(5);
  Destroy(object);
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(tweens.activeCount(), 0);
  tween.Complete();  // nothing to do, and safe
  EXPECT_EQ(completed, 0);
}

TEST_F(Tweens, AnOldHandleNeverReachesTheTweenThatReusedItsPlace) {
  Transform* a = Thing("a");
  Transform* b = Thing("b");
  const TweenHandle first = Tween::Scale(a, 2.0f, 1);
  first.Kill();
  // A frame passes so the system can clear out the killed tween before the next one is made.
  Frames(1);
  const TweenHandle second = Tween::Scale(b, 2.0f, 1);
  first.Kill();
  // If this reached the second tween, it would run for five loops and still be active after the
  // one second below.
  first.SetLoops(5);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  Seconds(1);
  EXPECT_EQ(b->localScale().x, 2);
  EXPECT_FALSE(second.IsActive()) << "one loop, as made";
}

TEST_F(Tweens, ADelayedTweenStartsFromTheValueItFindsWhenItStarts) {
  Transform* thing = Thing();
  Tween::LocalMove(thing, {10, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Seconds(0.25);
  EXPECT_EQ(thing->localPosition().x, 0);
  thing->SetLocalPosition({4, 0});
  Seconds(0.25);
  EXPECT_NEAR(thing->localPosition().x, 4, 0.05f);
  // Half way from 4 to 10 is 7. A start value taken when the tween was made would give 5.
  Seconds(0.5);
  EXPECT_NEAR(thing->localPosition().x, 7, 0.05f);
}

// A component whose alpha is just a stored number. It serves as a fade target and, in the getter
// and setter test, as the owner whose destruction ends the tween.
class Faded : public Component, public IAlphaTarget {
 public:
  float alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }
  bool WantsFrameCalls() const override { return false; }

 private:
  float alpha_ = 1;
};

TEST_F(Tweens, AnythingWithAnAlphaFades) {
  auto* backdrop = GameObject::Create("backdrop")->AddComponent<Faded>();
  Tween::Fade(backdrop, 0.0f, 0.1f).SetUpdate(true);
  Time::SetTimeScale(0);
  Frames(6);
  EXPECT_EQ(backdrop->alpha(), 0);
  // The time scale is set through a static call and not on the fixture's engine, so the test puts
  // it back.
  Time::SetTimeScale(1);
}

TEST_F(Tweens, AnyValueTweensThroughItsGetterAndSetter) {
  auto* owner = GameObject::Create("owner")->AddComponent<Faded>();
  float volume = 0.2f;
  // The getter and setter refer to a local of this test, while the tween's life follows the owner.
  // From 0.2 to 1.0 in 0.5 s is 1.6 per second, so 0.25 s gives 0.6.
  Tween::To(
      owner, [&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f)
      .SetEase(Ease::Linear);
  Seconds(0.25);
  EXPECT_NEAR(volume, 0.6f, 1e-3f);
  Destroy(owner->gameObject());
  Seconds(0.5);
  // Destroy takes effect at the end of the frame, after that frame's tween step.
  EXPECT_NEAR(volume, 0.6f + 1.6f / 60, 1e-3f) << "its target gone, the tween stopped";
}

// Uses a bare engine and not the fixture, which would add the system. Chained setters must still
// work on the inactive handle.
TEST(TweensWithoutASystem, MakeInactiveHandles) {
  Engine engine;
  Transform* thing = GameObject::Create("thing")->transform();
  const TweenHandle tween = Tween::Scale(thing, 2.0f, 1).SetEase(Ease::OutBack);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Tween::Kill(thing), 0);
}

}  // namespace
