#pragma once
#include <functional>

#include "Scripts/Framework/Pool/IPoolObject.h"

// One countdown of the timer manager, in whole milliseconds. Recycled through the plain-record
// pool: parked records keep their numbers but lose their callbacks.
class TimerItem : public IPoolObject {
 public:
  using Action = std::function<void()>;

  // Sets the key, both time pairs (left and total from the same argument), both callbacks, and
  // starts it running.
  void InitInfo(int keyID, int allTime, Action overCallBack, int intervalTime, Action callBack);
  // Back to the full time and the full interval, running.
  void ResetTimer();
  // Drops both callbacks (and what they hold) before the record is parked.
  void ResetInfo() override;

  // The key CreateTimer returned.
  int keyID = 0;
  // Called once when the total time has run out; may be absent.
  Action overCallBack;
  // Called every maxIntervalTime ms while running; may be absent.
  Action callBack;
  // Milliseconds left until the end.
  int allTime = 0;
  // The total time, for resets.
  int maxAllTime = 0;
  // Milliseconds left until the next interval callback.
  int intervalTime = 0;
  // The interval, for resets.
  int maxIntervalTime = 0;
  // The timer counts down only while true.
  bool isRuning = false;
};
