#pragma once
#include "Scripts/Framework/Singleton/BaseManager.h"

// Downloads the cross-promotion catalogue at start-up.
class GiftwallMgr : public BaseManager<GiftwallMgr> {
 public:
  void Init() {}

 private:
  friend class BaseManager<GiftwallMgr>;
  GiftwallMgr() = default;
};
