#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Stand-in for the crash-reporting SDK: keeps the latest breadcrumb texts in a ring and
// mirrors each to the engine log. Safe from any thread.
class CrashReporter {
 public:
  static constexpr size_t kCapacity = 64;

  static void Log(std::string_view text);
  // The breadcrumbs kept, oldest first.
  static std::vector<std::string> Breadcrumbs();
  static void Clear();
};

}  // namespace Platform
