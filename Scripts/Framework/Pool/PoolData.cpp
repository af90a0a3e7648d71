/*
 * Moves instances between a stack of idle ones and a list of used ones ordered by age. Both hold
 * weak references, so Prune must run before the counts or Pop are relied on, as PoolMgr does.
 */
#include "Scripts/Framework/Pool/PoolData.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Pool/PoolObj.h"

using Platform::GameObject;

PoolData::PoolData(GameObject* root, const std::string& name, GameObject* usedObj) {
  if (PoolMgr::isOpenLayout) rootObj = GameObject::Create(name, root ? root->transform() : nullptr);
  usedList.emplace_back(usedObj);
  if (const PoolObj* limit = usedObj->GetComponent<PoolObj>()) {
    // Without a PoolObj the limit stays 0, so NeedCreate is false and the first instance is handed
    // out again and again.
    maxNum = limit->maxNum;
  } else {
    Platform::Log::Error("请为使用缓存池功能的预设体对象挂载PoolObj脚本 用于设置数量上限");
  }
}

GameObject* PoolData::Pop() {
  GameObject* obj = nullptr;
  if (!dataStack.empty()) {
    obj = dataStack.back().Get();
    dataStack.pop_back();
    usedList.emplace_back(obj);
  } else if (!usedList.empty()) {
    // Taken from its current user and handed out again.
    obj = usedList.front().Get();
    // Moving it to the back keeps the order by age: A, B, C in use gives out A and leaves B, C, A.
    usedList.erase(usedList.begin());
    usedList.emplace_back(obj);
  }
  if (obj) {
    obj->SetActive(true);
    if (PoolMgr::isOpenLayout) obj->transform()->SetParent(nullptr, true);
  }
  return obj;
}

void PoolData::Push(GameObject* obj) {
  // A second entry on the stack would let Pop hand one object to two users.
  if (IsIdle(obj)) return;
  obj->SetActive(false);
  if (PoolMgr::isOpenLayout && rootObj) obj->transform()->SetParent(rootObj->transform(), true);
  dataStack.emplace_back(obj);
  std::erase_if(usedList, [obj](const auto& used) { return used.Get() == obj; });
}

void PoolData::Prune() {
  const auto dead = [](const Platform::WeakRef<GameObject>& ref) { return !ref; };
  std::erase_if(dataStack, dead);
  std::erase_if(usedList, dead);
}

bool PoolData::IsIdle(const GameObject* obj) const {
  return std::any_of(dataStack.begin(), dataStack.end(), [obj](const auto& idle) { return idle.Get() == obj; });
}
