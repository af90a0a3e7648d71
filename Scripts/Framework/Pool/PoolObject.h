#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Scripts/Framework/Pool/PoolObjectBase.h"

// The parked records of one type: first in, first out. A ring over a vector, so parking and
// handing out allocate nothing once the pool has held its largest number of records.
template <class T>
class PoolObject : public PoolObjectBase {
 public:
  size_t Count() const { return count; }

  void Enqueue(std::unique_ptr<T> obj) {
    if (count == poolObjs.size()) Grow();
    poolObjs[(head + count) % poolObjs.size()] = std::move(obj);
    ++count;
  }

  // The record parked earliest, or null when none is parked.
  std::unique_ptr<T> Dequeue() {
    if (count == 0) return nullptr;
    std::unique_ptr<T> obj = std::move(poolObjs[head]);
    head = (head + 1) % poolObjs.size();
    --count;
    return obj;
  }

 private:
  void Grow() {
    std::vector<std::unique_ptr<T>> larger(poolObjs.empty() ? 4 : poolObjs.size() * 2);
    for (size_t i = 0; i < count; ++i) larger[i] = std::move(poolObjs[(head + i) % poolObjs.size()]);
    poolObjs.swap(larger);
    head = 0;
  }

  // Ring storage; the parked records are the `count` slots from `head` on.
  std::vector<std::unique_ptr<T>> poolObjs;
  size_t head = 0;
  size_t count = 0;
};
