#pragma once

// Base of the plain-record pools, so pools of different types share one table.
class PoolObjectBase {
 public:
  virtual ~PoolObjectBase() = default;
};
