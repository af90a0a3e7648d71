#include "Platform/Analytics/CrashReporter.h"

#include <deque>
#include <mutex>

#include "Platform/Core/Log.h"

namespace Platform {
namespace {
std::mutex& Mutex() {
  static std::mutex* mutex = new std::mutex();
  return *mutex;
}
std::deque<std::string>& Ring() {
  static auto* ring = new std::deque<std::string>();
  return *ring;
}
}  // namespace

void CrashReporter::Log(std::string_view text) {
  {
    std::lock_guard lock(Mutex());
    auto& ring = Ring();
    if (ring.size() == kCapacity) ring.pop_front();
    ring.emplace_back(text);
  }
  Platform::Log::Info("[breadcrumb] " + std::string(text));
}

std::vector<std::string> CrashReporter::Breadcrumbs() {
  std::lock_guard lock(Mutex());
  return {Ring().begin(), Ring().end()};
}

void CrashReporter::Clear() {
  std::lock_guard lock(Mutex());
  Ring().clear();
}

}  // namespace Platform
