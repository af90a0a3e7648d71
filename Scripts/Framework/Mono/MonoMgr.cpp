/*
 * Edits a listener list by copying it, changing the copy and swapping the pointer under one mutex.
 * Each pass then runs on the list it took at its start.
 */
#include "Scripts/Framework/Mono/MonoMgr.h"

#include <algorithm>

void MonoMgr::Add(ListPtr& list, Action action) {
  std::lock_guard lock(listMutex);
  auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
  next->push_back(std::move(action));
  list = std::move(next);
}

void MonoMgr::Remove(ListPtr& list, const Action& action) {
  std::lock_guard lock(listMutex);
  if (!list) return;
  auto it = std::find(list->rbegin(), list->rend(), action);
  if (it == list->rend()) return;
  auto next = std::make_shared<List>(*list);
  // Turns the reverse match into a forward index: in A, B, A, removing A gives distance 3, so
  // index 2 goes.
  next->erase(next->begin() + (std::distance(it, list->rend()) - 1));
  list = next->empty() ? nullptr : ListPtr(std::move(next));
}

void MonoMgr::Run(const ListPtr& list) {
  ListPtr snapshot;
  {
    // Held only while the pointer is copied: std::mutex is not recursive, so a callback that adds
    // or removes a listener would otherwise lock it twice.
    std::lock_guard lock(listMutex);
    snapshot = list;
  }
  if (!snapshot) return;
  for (const Action& action : *snapshot) action();
}
