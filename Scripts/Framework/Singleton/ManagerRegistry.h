#pragma once
#include <mutex>
#include <vector>

template <class T>
class BaseManager;

// The plain manager singletons made so far, oldest first, each with the step that ends it. The
// game never ends one: every manager lives until the process ends. Only the test support
// (tests/ManagerReset.h) ends them between tests, so that one process can run a whole suite.
class ManagerRegistry {
 private:
  template <class T>
  friend class BaseManager;
  friend class ManagerReset;

  using Forget = void (*)();
  static void Made(Forget forget) {
    std::lock_guard guard(mutex);
    made.push_back(forget);
  }

  static inline std::mutex mutex;
  static inline std::vector<Forget> made;
};
