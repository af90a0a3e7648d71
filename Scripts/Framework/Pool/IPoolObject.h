#pragma once

// A plain record kept in the object pool. ResetInfo clears what must not survive a park (the
// callbacks a record holds, above all), so a record handed out again starts clean.
class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual void ResetInfo() = 0;
};
