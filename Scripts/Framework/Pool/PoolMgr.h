#pragma once
#include "Scripts/Framework/Singleton/BaseManager.h"

// Pools of scene objects and plain records, recycled by name.
class PoolMgr : public BaseManager<PoolMgr> {
 public:
  // Empties every pool.
  void ClearPool() {}

 private:
  friend class BaseManager<PoolMgr>;
  PoolMgr() = default;
};
