#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Scripts/Framework/Res/ABMgr.h"
#include "Scripts/Framework/Singleton/BaseManager.h"

// The loading facade the game calls; every load goes to ABMgr.
class ABResMgr : public BaseManager<ABResMgr> {
 public:
  template <class T>
  void LoadResAsync(const std::string& abName, const std::string& resName,
                    std::function<void(std::shared_ptr<T>)> callBack, bool isSync = false) {
    ABMgr::Instance()->LoadResAsync<T>(abName, resName, std::move(callBack), isSync);
  }

  // A switch that no load reads.
  bool isDebug = false;

 private:
  friend class BaseManager<ABResMgr>;
  ABResMgr() = default;
};
