#pragma once
#include <memory>

namespace Platform {

// Progress of work that finishes on a later frame (a scene load, a bundle open, a download).
// Routines can wait for it; whoever does the work sets progress and finally isDone.
struct AsyncOperation {
  // Grows from 0 and is exactly 1 once done.
  float progress = 0;
  bool isDone = false;

  void Finish() {
    progress = 1;
    isDone = true;
  }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace Platform
