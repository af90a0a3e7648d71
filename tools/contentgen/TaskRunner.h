#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ContentGen {

// Runs independent jobs on a few threads; each job writes its own files, so the output does not
// depend on which thread ran what. Reports the first failure.
class TaskRunner {
 public:
  using Task = std::function<bool(std::string& error)>;
  static bool RunAll(const std::vector<Task>& tasks, int threads, std::string& error);
};

}  // namespace ContentGen
