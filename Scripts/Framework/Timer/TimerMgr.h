#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/Core/Routine.h"
#include "Platform/Core/WeakRef.h"
#include "Scripts/Framework/Singleton/BaseManager.h"
#include "Scripts/Framework/Timer/TimerItem.h"

class MonoMgr;

// Countdown timers counted in whole milliseconds and advanced in steps of exactly 100 ms by two
// routines on MonoMgr: one on scaled time (it stands still at a time scale of 0) and one on real
// time. A timer of N ms ends at the ceil(N / 100)-th step after its creation (the first for 100
// or less); at 60 frames per second a step comes every 6 frames, so 400 ms end 24 frames on.
// Callers hold the integer key; keys are never reused, and a key that names no timer does nothing.
class TimerMgr : public BaseManager<TimerMgr> {
 public:
  using Action = std::function<void()>;

  // A running timer; its key. `callBack`, when given, runs every `intervalTime` ms (every step
  // for 0 or less), before `overCallBack` on the last step.
  int CreateTimer(bool isRealTime, int allTime, Action overCallBack, int intervalTime = 0, Action callBack = nullptr);
  void RemoveTimer(int keyID);
  // Back to the full time and interval, running.
  void ResetTimer(int keyID);
  void StartTimer(int keyID);
  // Holds the timer; its time left survives until StartTimer.
  void StopTimer(int keyID);

  // Starts both stepping routines (each makes its first step at once); a second Start replaces
  // the running pair instead of adding a second one.
  void Start();
  // Stops both routines: every timer stands still until Start.
  void Stop();

 private:
  friend class BaseManager<TimerMgr>;
  TimerMgr();

  // Timers by key, in key order. Keys only grow, so a new timer goes at the end and the table
  // allocates nothing once it has held its largest number of timers.
  class TimerTable {
   public:
    TimerTable() { entries.reserve(16); }
    TimerItem* Find(int key) const;
    void Add(int key, std::unique_ptr<TimerItem> item) { entries.emplace_back(key, std::move(item)); }
    // Removes the timer from the table; null when there is none.
    std::unique_ptr<TimerItem> Take(int key);
    // The first timer with a key above `after` and at most `last` (its key in `key`), or null.
    TimerItem* Next(int after, int last, int& key) const;
    int LastKey() const { return entries.empty() ? 0 : entries.back().first; }

   private:
    std::vector<std::pair<int, std::unique_ptr<TimerItem>>> entries;
  };

  Platform::Routine TimerRoutine(bool isRealTime);
  // One step of 100 ms over one table.
  void Step(TimerTable& table);
  TimerItem* Find(int keyID) const;

  // The step period in seconds.
  static constexpr float intervalTime = 0.1f;
  // Milliseconds one step counts.
  static constexpr int kStepMs = 100;

  // The last key handed out; the first key is 1.
  int TIMER_KEY = 0;
  // Timers on scaled time.
  TimerTable timers;
  // Timers on real time.
  TimerTable realTimerDic;
  // Keys of the timers that ended in the step under way, removed when it is over.
  std::vector<int> delList;
  // The two step waits, made once and awaited again and again (each counts from its await).
  Platform::RoutineAwaiter waitForSeconds = Platform::WaitForSeconds(intervalTime);
  Platform::RoutineAwaiter waitForSecondsRealtime = Platform::WaitForSecondsRealtime(intervalTime);
  // The two stepping routines, and the MonoMgr they run on (gone with its world, and them).
  Platform::RoutineHandle timer;
  Platform::RoutineHandle realTimer;
  Platform::WeakRef<MonoMgr> host;
};
