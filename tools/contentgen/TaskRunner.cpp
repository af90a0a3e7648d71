/*
 * Workers pull task indexes from a shared atomic counter, and the calling thread works alongside
 * the pool. Results go into slots by index, so after the joins the failure reported is the
 * lowest-numbered one, not the earliest in time.
 */
#include "tools/contentgen/TaskRunner.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace ContentGen {

bool TaskRunner::RunAll(const std::vector<Task>& tasks, int threads, std::string& error) {
  std::atomic<size_t> next{0};
  std::vector<std::string> errors(tasks.size());
  // Chars rather than bools: a vector of bool packs bits, and threads writing neighbouring results
  // would race.
  std::vector<char> ok(tasks.size(), 1);
  auto worker = [&]() {
    for (size_t i = next++; i < tasks.size(); i = next++) ok[i] = tasks[i](errors[i]) ? 1 : 0;
  };
  const int count = std::max(1, std::min(threads, static_cast<int>(tasks.size())));
  std::vector<std::thread> pool;
  for (int t = 1; t < count; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (!ok[i]) {
      error = errors[i];
      return false;
    }
  }
  return true;
}

}  // namespace ContentGen
