/*
 * Runs coroutines on components frame by frame and checks when they start, resume and end. Each
 * routine leaves a mark in a trace, flag or counter as it passes a point, and the tests advance
 * the engine and compare the marks. Covered are waits on frames, time and operations, the ways a
 * routine is stopped, the order of several routines, and errors.
 */
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Routine.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

class Host : public Component {};

class Routines : public EngineTest {
 protected:
  // Initialised after the EngineTest base is constructed, so the object is created with the
  // fixture's base already in place.
  Host* owner = GameObject::Create("owner")->AddComponent<Host>();
  std::vector<std::string> trace;

  Routine Steps() {
    trace.push_back("first part");
    co_await NextFrame();
    trace.push_back("after a frame");
    co_await WaitForSeconds(0.5f);
    trace.push_back("after 0.5 s");
  }
};

TEST_F(Routines, FirstPartRunsInsideTheStartCall) {
  owner->StartCoroutine(Steps());
  EXPECT_EQ(trace, (std::vector<std::string>{"first part"}));
  Frames(1);
  EXPECT_EQ(trace.back(), "after a frame");
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndRealWaitsDoNot) {
  bool scaledDone = false;
  bool realDone = false;
  // The coroutine reads its captures through the lambda object, so the lambda is a named local
  // that outlives the waits; a temporary would leave them dangling.
  auto scaled = [&]() -> Routine {
    co_await WaitForSeconds(1.0f);
    scaledDone = true;
  };
  auto real = [&]() -> Routine {
    co_await WaitForSecondsRealtime(1.0f);
    realDone = true;
  };
  Time::SetTimeScale(0);
  owner->StartCoroutine(scaled());
  owner->StartCoroutine(real());
  Seconds(2);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  Time::SetTimeScale(1);
  // The wait has to end after the 59th frame and by the 61st, which leaves room for rounding in
  // the summed frame times.
  Frames(59);
  EXPECT_FALSE(scaledDone) << "one scaled second has not passed yet";
  Frames(2);
  EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, WaitOnAnOperationResumesOnTheFrameAfterItIsDone) {
  auto operation = std::make_shared<AsyncOperation>();
  bool resumed = false;
  auto waiter = [&]() -> Routine {
    co_await WaitFor(operation);
    resumed = true;
  };
  owner->StartCoroutine(waiter());
  Frames(5);
  EXPECT_FALSE(resumed);
  operation->Finish();
  Frames(1);
  EXPECT_TRUE(resumed);
}

TEST_F(Routines, StopByHandleOwnerDestroyOrDeactivationEndsTheRoutine) {
  int ticks[3] = {};
  // Captures nothing and takes the counter as a parameter, which is kept in the coroutine's own
  // frame. The loop has no end, so only a stop from outside can finish it.
  auto ticker = [](int* counter) -> Routine {
    for (;;) {
      ++*counter;
      co_await NextFrame();
    }
  };
  Host* second = GameObject::Create("second")->AddComponent<Host>();
  Host* third = GameObject::Create("third")->AddComponent<Host>();
  const RoutineHandle handle = owner->StartCoroutine(ticker(&ticks[0]));
  second->StartCoroutine(ticker(&ticks[1]));
  third->StartCoroutine(ticker(&ticks[2]));
  Frames(2);
  // One tick inside the start call and one for each of the two frames.
  EXPECT_EQ(ticks[0], 3);

  owner->StopCoroutine(handle);
  Destroy(second->gameObject());
  third->gameObject()->SetActive(false);
  const int before[3] = {ticks[0], ticks[1], ticks[2]};
  Frames(3);
  EXPECT_EQ(ticks[0], before[0]);
  EXPECT_LE(ticks[1], before[1] + 1) << "the destroy lands at the end of that frame";
  EXPECT_EQ(ticks[2], before[2]);
  // Stopped routines must be removed, not merely left suspended.
  EXPECT_EQ(engine.world().routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  owner->gameObject()->SetActive(false);
  EXPECT_FALSE(owner->StartCoroutine(Steps()));
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(log.errors().size(), 1u);
}

// Takes its state as parameters: a routine may outlive the code that started it.
Routine Tagged(Component* owner, std::vector<int>* order, int tag) {
  co_await NextFrame();
  order->push_back(tag);
  // Only tag 1 starts another, so the chain ends at 3. The new routine suspends at its own
  // NextFrame, although it is started in the middle of a frame's run.
  if (tag == 1) owner->StartCoroutine(Tagged(owner, order, 3));
}

TEST_F(Routines, RoutinesRunInStartOrderAndANewOneWaitsForTheNextFrame) {
  std::vector<int> order;
  owner->StartCoroutine(Tagged(owner, &order, 1));
  owner->StartCoroutine(Tagged(owner, &order, 2));
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
  auto thrower = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  // Started first, so it throws before Steps gets its turn in that frame; Steps must still run to
  // its end.
  owner->StartCoroutine(thrower());
  owner->StartCoroutine(Steps());
  Seconds(1);
  EXPECT_EQ(trace.back(), "after 0.5 s");
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("boom"), std::string::npos);
}

}  // namespace
