/*
 * Checks that MonoMgr lets code outside the scene run per frame, through listener lists for the
 * fixed, normal and late update and through coroutines it hosts. Tests register callbacks, step
 * frames, and compare counters or the recorded order.
 */
#include "Scripts/Framework/Mono/MonoMgr.h"
#include "TestSupport.h"

namespace {

class MonoListeners : public EngineTest {
 protected:
  // Static because Tick is passed as a plain function pointer and has no object. It outlives a
  // single test, so SetUp resets it.
  static inline int calls = 0;
  static void Tick() { ++calls; }
  void SetUp() override { calls = 0; }
};

TEST_F(MonoListeners, AddedTwiceRunsTwiceAndEachRemoveTakesOneAway) {
  MonoMgr& mono = *MonoMgr::Instance();
  mono.AddUpdateListener(&Tick);
  mono.AddUpdateListener(&Tick);
  Frames(1);
  EXPECT_EQ(calls, 2);
  mono.RemoveUpdateListener(&Tick);
  Frames(1);
  EXPECT_EQ(calls, 3);
  mono.RemoveUpdateListener(&Tick);
  mono.RemoveUpdateListener(&Tick);  // not there any more: nothing changes
  Frames(1);
  EXPECT_EQ(calls, 3);
}

TEST_F(MonoListeners, EachListRunsAtItsPlaceInTheFrame) {
  std::vector<std::string> order;
  MonoMgr& mono = *MonoMgr::Instance();
  // Registered in the reverse of the running order, so the result cannot come from the order of
  // registration.
  mono.AddLateUpdateListener(Callback<>::Bind(&order, [&] { order.push_back("late"); }));
  mono.AddUpdateListener(Callback<>::Bind(&order, [&] { order.push_back("frame"); }));
  mono.AddFixedUpdateListener(Callback<>::Bind(&order, [&] { order.push_back("physics"); }));
  Frames(1);
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"physics", "frame", "late", "physics", "frame", "late"}));
}

TEST_F(MonoListeners, AChangeMadeByAListenerTakesEffectFromTheNextPass) {
  MonoMgr& mono = *MonoMgr::Instance();
  int second = 0;
  auto addSecond =
      Callback<>::Bind(&second, [&] { mono.AddUpdateListener(Callback<>::Bind(&mono, [&] { ++second; })); });
  mono.AddUpdateListener(addSecond);
  Frames(1);
  EXPECT_EQ(second, 0);
  // Left in place, addSecond would register one more listener on every frame.
  mono.RemoveUpdateListener(addSecond);
  Frames(1);
  EXPECT_EQ(second, 1);
}

TEST_F(MonoListeners, RoutinesOfCallersThatAreNotSceneObjectsRunOnTheHost) {
  int steps = 0;
  // The captures live in this closure, not in the coroutine, so routine must outlive the running
  // coroutine.
  auto routine = [&]() -> Platform::Routine {
    for (;;) {
      ++steps;
      co_await Platform::NextFrame();
    }
  };
  const Platform::RoutineHandle handle = MonoMgr::Instance()->StartCoroutine(routine());
  Frames(3);
  // The first step runs at the start and one more on each of the three frames, 1 + 3 = 4.
  EXPECT_EQ(steps, 4);
  MonoMgr::Instance()->StopCoroutine(handle);
  Frames(3);
  EXPECT_EQ(steps, 4);
}

}  // namespace
