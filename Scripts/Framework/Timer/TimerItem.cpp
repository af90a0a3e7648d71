/*
 * Fills, rewinds and empties a countdown record; each duration is stored twice, as time left and
 * as total, so that a rewind needs nothing from the caller.
 */
#include "Scripts/Framework/Timer/TimerItem.h"

#include <utility>

void TimerItem::InitInfo(int keyID, int allTime, Action overCallBack, int intervalTime, Action callBack) {
  this->keyID = keyID;
  this->allTime = maxAllTime = allTime;
  this->intervalTime = maxIntervalTime = intervalTime;
  this->overCallBack = std::move(overCallBack);
  this->callBack = std::move(callBack);
  isRuning = true;
}

void TimerItem::ResetTimer() {
  allTime = maxAllTime;
  intervalTime = maxIntervalTime;
  isRuning = true;
}

void TimerItem::ResetInfo() {
  overCallBack = nullptr;
  callBack = nullptr;
}
