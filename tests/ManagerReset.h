#pragma once
// Puts the process-wide state back between tests, so that one test process can run a whole
// suite as well as one test. Test code only: in the game every manager lives until the process
// ends.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Core/Random.h"
#include "Scripts/Framework/Singleton/ManagerRegistry.h"

class ManagerReset {
 public:
  // Ends every plain manager made so far, newest first; the next Instance makes a fresh one. A
  // manager made while another ends is ended too. The scene-object singletons need nothing:
  // they go with the test's engine, and the next access makes one in the next engine.
  static void ForgetAll() {
    for (;;) {
      ManagerRegistry::Forget forget = nullptr;
      {
        std::lock_guard guard(ManagerRegistry::mutex);
        if (ManagerRegistry::made.empty()) return;
        forget = ManagerRegistry::made.back();
        ManagerRegistry::made.pop_back();
      }
      forget();
    }
  }

  // Further state of a suite's own layer (a game's static helpers), put back after each test.
  // A suite adds its steps with a namespace-scope `const ManagerReset::Step name{function};`.
  struct Step {
    explicit Step(void (*reset)()) { Steps().push_back(reset); }
  };
  static std::vector<void (*)()>& Steps() {
    static std::vector<void (*)()> steps;
    return steps;
  }
};

// Before each test: the same random numbers, the desktop's Java bridge and no breadcrumbs. After each test, once
// its fixture (and with it the test's engine) is gone: the managers and the suite's own steps.
class ManagerResetListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    Platform::Random::Reset();
    Platform::JavaBridge::SetCurrent(nullptr);
    Platform::CrashReporter::Clear();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    ManagerReset::ForgetAll();
    for (void (*reset)() : ManagerReset::Steps()) reset();
  }
};
