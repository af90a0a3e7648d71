/*
 * Drives TimerMgr frame by frame and checks on which frame its callbacks fire. Time is counted in
 * 100 ms steps, so the tests move in whole steps and compare traces such as "end@84", made of a
 * label and the frame number at the call. Scaled and real-time timers run side by side and share
 * one key sequence. Ended timers return their records to PoolMgr, and the later tests take records
 * out of that pool to see what was parked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Time.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Timer/TimerItem.h"
#include "Scripts/Framework/Timer/TimerMgr.h"
#include "TestSupport.h"

namespace {

// At 60 frames per second a 100 ms step comes every 6 frames. The manager is made before the
// first frame and steps at once, so its steps fall on frames 6, 12, 18, ...
constexpr int kFramesPerStep = 6;

class Timers : public EngineTest {
 protected:
  // Member initializers run before the test body and its first frame. The frame numbers in the
  // tests depend on that.
  TimerMgr& timers = *TimerMgr::Instance();
  std::vector<std::string> trace;

  // Runs to the end of step `n` counted from now (now being just after a step).
  void Steps(int n) { Frames(n * kFramesPerStep); }
  // The frame number is read when the callback runs, not when it is made, so the trace shows the
  // time of firing.
  TimerMgr::Action Note(std::string what) {
    return [this, what] { trace.push_back(what + "@" + std::to_string(Platform::Time::frameCount())); };
  }
};

TEST_F(Timers, ATimerEndsOnItsHundredMillisecondStepNotOneEarlyOrLate) {
  struct Case {
    int allTime;
    int step;
  };
  // A timer ends on the first step at which its time is used up. 250 ms leaves 150, 50 and then
  // -50, so it ends on step 3, while 0 and -50 ms still wait for step 1.
  for (const Case c :
       {Case{400, 4}, Case{1500, 15}, Case{100, 1}, Case{250, 3}, Case{0, 1}, Case{-50, 1}, Case{2000, 20}}) {
    int calls = 0;
    const int start = static_cast<int>(Platform::Time::frameCount());
    timers.CreateTimer(false, c.allTime, [&calls] { ++calls; });
    // Stops one frame short of the expected step. For 400 ms that is 23 frames without a call, and
    // the 24th brings it.
    Frames(c.step * kFramesPerStep - 1);
    EXPECT_EQ(calls, 0) << c.allTime << " ms ended early";
    Frames(1);
    EXPECT_EQ(calls, 1) << c.allTime << " ms should end at frame " << start + c.step * kFramesPerStep;
    // Three whole steps show that the timer does not repeat, and keep the next case starting just
    // after a step.
    Steps(3);
    EXPECT_EQ(calls, 1) << "once";
  }
}

TEST_F(Timers, AfterItEndsItsKeyDoesNothing) {
  int calls = 0;
  const int key = timers.CreateTimer(false, 400, [&calls] { ++calls; });
  Steps(4);
  ASSERT_EQ(calls, 1);
  // All four calls use a key that has ended. None may revive the timer or call back again.
  timers.ResetTimer(key);
  timers.StartTimer(key);
  timers.StopTimer(key);
  timers.RemoveTimer(key);
  Steps(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(Timers, KeysStartAtOneFollowEachOtherAndAreNeverReused) {
  const int first = timers.CreateTimer(false, 100, nullptr);
  const int second = timers.CreateTimer(true, 100, nullptr);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  timers.RemoveTimer(second);
  Steps(1);
  // Timer 1 has ended and timer 2 was removed, yet the next key is 3, so an old key cannot reach a
  // newer timer.
  EXPECT_EQ(timers.CreateTimer(false, 100, nullptr), 3);
}

TEST_F(Timers, ScaledTimersStandStillAtTimeScaleZeroAndRealOnesRunOnSchedule) {
  Platform::Time::SetTimeScale(0);
  timers.CreateTimer(false, 400, Note("scaled"));
  timers.CreateTimer(true, 400, Note("real"));
  Steps(10);
  EXPECT_EQ(trace, (std::vector<std::string>{"real@24"}));
  Platform::Time::SetTimeScale(1);
  // The scaled routine waits out the rest of its 0.1 s from frame 0: steps at 66, 72, 78, 84.
  Frames(23);
  EXPECT_EQ(trace.size(), 1u);
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"real@24", "scaled@84"}));
}

TEST_F(Timers, IntervalCallbacksComeEveryIntervalAndBeforeTheEnd) {
  // At 250 ms this one ends on step 3, where its third tick also falls, and the tick comes first.
  // It is a real-time timer, so its entries follow those of the scaled timers on the same frame
  // although it was created first.
  timers.CreateTimer(true, 250, Note("end"), 100, Note("tick"));
  timers.CreateTimer(false, 1000, Note("long end"), 300, Note("long tick"));
  // An interval of 0 ticks on every step: frames 6 and 12, with the end after the second tick.
  timers.CreateTimer(false, 200, Note("fast end"), 0, Note("fast tick"));
  Steps(10);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"fast tick@6", "tick@6", "fast tick@12", "fast end@12", "tick@12", "long tick@18",
                                      "tick@18", "end@18", "long tick@36", "long tick@54", "long end@60"}));
}

TEST_F(Timers, AStoppedTimerKeepsItsTimeLeft) {
  const int key = timers.CreateTimer(false, 400, Note("end"));
  // Two steps use 200 of the 400 ms. The ten stopped steps bring the frame to 72 without using
  // more, so the remaining 200 ms end at 84.
  Steps(2);
  timers.StopTimer(key);
  Steps(10);
  EXPECT_TRUE(trace.empty());
  timers.StartTimer(key);
  Steps(1);
  EXPECT_TRUE(trace.empty());
  Steps(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"end@84"}));
}

TEST_F(Timers, ResetRestoresBothCounters) {
  const int key = timers.CreateTimer(false, 500, Note("end"), 200, Note("tick"));
  Steps(3);  // a tick at step 2, one step into the next interval
  timers.ResetTimer(key);
  // The reset at frame 18 restores 500 and 200 ms, giving ticks at 30 and 42 and the end at 48.
  // With the old interval counter the first tick would come at 24, and with the old total the end
  // would come at 30.
  Steps(5);
  EXPECT_EQ(trace, (std::vector<std::string>{"tick@12", "tick@30", "tick@42", "end@48"}));
}

TEST_F(Timers, CallbacksMayChangeTimersDuringAStep) {
  int removedByOther = 0;
  int laterKey = 0;
  // Made in an end callback: first counted at the next step.
  timers.CreateTimer(false, 100, [&] { laterKey = timers.CreateTimer(false, 100, Note("made during a step")); });
  // Removes a timer the same step would end next.
  const int victim = 3;
  timers.CreateTimer(false, 100, [&] { timers.RemoveTimer(victim); });
  ASSERT_EQ(timers.CreateTimer(false, 100, [&] { ++removedByOther; }), victim);
  // Resets itself from its own end: it is removed all the same.
  int resetSelf = 0;
  int selfKey = 0;
  // The key is captured by reference because it is assigned after the callback is made, and the
  // callback first runs in a later step.
  selfKey = timers.CreateTimer(false, 100, [&] {
    ++resetSelf;
    timers.ResetTimer(selfKey);
  });
  // Removes itself from its interval callback: it never ends.
  int tickKey = 0;
  int tickEnd = 0;
  tickKey = timers.CreateTimer(
      false, 300, [&] { ++tickEnd; }, 100, [&] { timers.RemoveTimer(tickKey); });
  Steps(1);
  EXPECT_TRUE(trace.empty()) << "not in the step that made it";
  Steps(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"made during a step@12"}));
  // Goes well past the 300 ms at which the self-removed timer would have ended.
  Steps(5);
  EXPECT_EQ(removedByOther, 0);
  EXPECT_EQ(resetSelf, 1);
  EXPECT_EQ(tickEnd, 0);
  EXPECT_GT(laterKey, tickKey);
}

TEST_F(Timers, AnEndedTimersRecordIsParkedOnceWithItsCallbacksLetGo) {
  auto held = std::make_shared<int>(7);
  int key = 0;
  key = timers.CreateTimer(false, 100, [held] { (void)held; });
  Steps(1);
  // The callback held a second reference to the value. A count of 1 means it was destroyed when
  // the record was parked, not when the record is next used.
  EXPECT_EQ(held.use_count(), 1) << "the parked record dropped its callbacks";
  PoolMgr& pool = *PoolMgr::Instance();
  // The record keeps its old key while parked, which identifies it. `parked` then holds it, so the
  // next GetObj could return that key only if the record had been parked twice.
  std::unique_ptr<TimerItem> parked = pool.GetObj<TimerItem>();
  EXPECT_EQ(parked->keyID, key);
  EXPECT_FALSE(parked->overCallBack);
  EXPECT_EQ(pool.GetObj<TimerItem>()->keyID, 0) << "parked once only";
}

TEST_F(Timers, ATimerThatRemovesItselfAsItEndsIsParkedOnce) {
  int key = 0;
  // The removal inside the end callback and the normal ending both reach the same record, which
  // must still enter the pool once.
  key = timers.CreateTimer(false, 100, [&] { timers.RemoveTimer(key); });
  Steps(1);
  PoolMgr& pool = *PoolMgr::Instance();
  EXPECT_EQ(pool.GetObj<TimerItem>()->keyID, key);
  EXPECT_EQ(pool.GetObj<TimerItem>()->keyID, 0);
}

TEST_F(Timers, ANewTimerReusesAParkedRecord) {
  const int first = timers.CreateTimer(false, 100, nullptr);
  Steps(1);
  // Takes the parked record out to learn its address, then puts it back for the next timer to pick
  // up.
  std::unique_ptr<TimerItem> probe = PoolMgr::Instance()->GetObj<TimerItem>();
  TimerItem* record = probe.get();
  ASSERT_EQ(record->keyID, first);
  PoolMgr::Instance()->PushObj(std::move(probe));
  int calls = 0;
  timers.CreateTimer(false, 100, [&calls] { ++calls; });
  // The new timer still owns the record, so its address cannot belong to another object and the
  // comparison is meaningful.
  EXPECT_NE(PoolMgr::Instance()->GetObj<TimerItem>().get(), record) << "the record went to the new timer";
  Steps(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(Timers, StopHoldsEveryTimerAndStartGoesOnAtTheUsualPace) {
  timers.CreateTimer(false, 400, Note("scaled"));
  timers.CreateTimer(true, 400, Note("real"));
  // One step leaves both timers 300 ms. Start at frame 66 takes 100 at once, and frames 72 and 78
  // take the rest.
  Steps(1);
  timers.Stop();
  Steps(10);
  EXPECT_TRUE(trace.empty());
  timers.Start();  // steps at once (frame 66), then every 6 frames
  Frames(11);
  EXPECT_TRUE(trace.empty());
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"scaled@78", "real@78"}));
}

TEST_F(Timers, StartingTwiceKeepsOneStepEvery100Ms) {
  int ticks = 0;
  // Interval 0 makes this timer tick on every step, and 100000 ms keeps it alive for the whole
  // test, so ticks count steps.
  timers.CreateTimer(false, 100000, nullptr, 0, [&ticks] { ++ticks; });
  timers.Start();
  timers.Start();
  const int before = ticks;  // each Start steps once at once
  Frames(60);
  // Sixty frames hold ten steps. A stepping routine left over from an earlier Start would add ten
  // more.
  EXPECT_EQ(ticks - before, 10);
}

}  // namespace
