#include "Scripts/Framework/Timer/TimerMgr.h"

#include <algorithm>

#include "Platform/Core/World.h"
#include "Scripts/Framework/Mono/MonoMgr.h"
#include "Scripts/Framework/Pool/PoolMgr.h"

TimerMgr::TimerMgr() {
  delList.reserve(16);
  Start();
}

int TimerMgr::CreateTimer(bool isRealTime, int allTime, Action overCallBack, int intervalTime, Action callBack) {
  // The routines die with the world that ran them; a timer must not wait on them for ever.
  if (!host) Start();
  const int key = ++TIMER_KEY;
  std::unique_ptr<TimerItem> item = PoolMgr::Instance()->GetObj<TimerItem>();
  item->InitInfo(key, allTime, std::move(overCallBack), intervalTime, std::move(callBack));
  (isRealTime ? realTimerDic : timers).Add(key, std::move(item));
  return key;
}

void TimerMgr::RemoveTimer(int keyID) {
  std::unique_ptr<TimerItem> item = timers.Take(keyID);
  if (!item) item = realTimerDic.Take(keyID);
  if (item) PoolMgr::Instance()->PushObj(std::move(item));
}

void TimerMgr::ResetTimer(int keyID) {
  if (TimerItem* item = Find(keyID)) item->ResetTimer();
}

void TimerMgr::StartTimer(int keyID) {
  if (TimerItem* item = Find(keyID)) item->isRuning = true;
}

void TimerMgr::StopTimer(int keyID) {
  if (TimerItem* item = Find(keyID)) item->isRuning = false;
}

void TimerMgr::Start() {
  Stop();
  if (!Platform::World::Exists()) return;
  MonoMgr* mono = MonoMgr::Instance();
  host = mono;
  timer = mono->StartCoroutine(TimerRoutine(false));
  realTimer = mono->StartCoroutine(TimerRoutine(true));
}

void TimerMgr::Stop() {
  if (MonoMgr* mono = host.Get()) {
    mono->StopCoroutine(timer);
    mono->StopCoroutine(realTimer);
  }
  timer = {};
  realTimer = {};
  host = nullptr;
}

Platform::Routine TimerMgr::TimerRoutine(bool isRealTime) {
  TimerTable& table = isRealTime ? realTimerDic : timers;
  const Platform::RoutineAwaiter& wait = isRealTime ? waitForSecondsRealtime : waitForSeconds;
  for (;;) {
    Step(table);
    co_await wait;
  }
}

void TimerMgr::Step(TimerTable& table) {
  // The timers there when the step begins, by key: one made during the step has a higher key
  // and waits for the next step, and one removed during it is simply not found again. Walking
  // the table this way needs no copy of it.
  const int last = table.LastKey();
  // A step begun inside a callback (Stop and Start) drains only the timers it ended itself.
  const size_t mark = delList.size();
  int key = 0;
  while (TimerItem* item = table.Next(key, last, key)) {
    if (!item->isRuning) continue;
    if (item->callBack) {
      item->intervalTime -= kStepMs;
      if (item->intervalTime <= 0) {
        // Held outside the record while it runs: the callback may remove its own timer.
        Action tick = std::move(item->callBack);
        tick();
        item = table.Find(key);
        if (!item) continue;
        item->callBack = std::move(tick);
        item->intervalTime = item->maxIntervalTime;
      }
    }
    item->allTime -= kStepMs;
    if (item->allTime > 0) continue;
    delList.push_back(key);
    if (item->overCallBack) {
      Action finish = std::move(item->overCallBack);
      item->overCallBack = nullptr;
      finish();
    }
  }
  for (size_t i = mark; i < delList.size(); ++i)
    if (std::unique_ptr<TimerItem> ended = table.Take(delList[i])) PoolMgr::Instance()->PushObj(std::move(ended));
  delList.resize(mark);
}

TimerItem* TimerMgr::Find(int keyID) const {
  if (TimerItem* item = timers.Find(keyID)) return item;
  return realTimerDic.Find(keyID);
}

TimerItem* TimerMgr::TimerTable::Find(int key) const {
  auto it =
      std::lower_bound(entries.begin(), entries.end(), key, [](const auto& entry, int k) { return entry.first < k; });
  return it != entries.end() && it->first == key ? it->second.get() : nullptr;
}

std::unique_ptr<TimerItem> TimerMgr::TimerTable::Take(int key) {
  auto it =
      std::lower_bound(entries.begin(), entries.end(), key, [](const auto& entry, int k) { return entry.first < k; });
  if (it == entries.end() || it->first != key) return nullptr;
  std::unique_ptr<TimerItem> item = std::move(it->second);
  entries.erase(it);
  return item;
}

TimerItem* TimerMgr::TimerTable::Next(int after, int last, int& key) const {
  auto it =
      std::upper_bound(entries.begin(), entries.end(), after, [](int k, const auto& entry) { return k < entry.first; });
  if (it == entries.end() || it->first > last) return nullptr;
  key = it->first;
  return it->second.get();
}
