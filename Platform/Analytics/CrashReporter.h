#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The crash reporter: keeps the latest breadcrumb texts in a bounded ring in memory and, once
// installed, writes `crashes/crash-<UTC time>.txt` in the data folder when the program dies of a
// fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) or an uncaught exception: what killed
// it, a stack trace, the breadcrumbs, the build's version and the seed. Log and the option are
// safe from any thread.
class CrashReporter {
 public:
  // Breadcrumbs kept; older ones fall out.
  static constexpr size_t kCapacity = 64;
  // A longer breadcrumb is cut to this many bytes (at a character boundary).
  static constexpr size_t kMaxTextBytes = 240;
  // Reports kept in the folder; older ones are removed at start.
  static constexpr size_t kKeptReports = 20;

  // Leaves a breadcrumb (also mirrored to the engine log).
  static void Log(std::string_view text);
  // The breadcrumbs kept, oldest first.
  static std::vector<std::string> Breadcrumbs();
  static void Clear();

  // Whether an uncaught exception is reported as a fatal crash (set by the dependency check's
  // continuation); otherwise its report is marked non-fatal. Any thread.
  static void SetReportUncaughtExceptionsAsFatal(bool fatal);
  static bool reportUncaughtExceptionsAsFatal();

  struct Settings {
    // The player's data folder; reports go to its "crashes" folder.
    std::string dataFolder;
    // The build's version and the seed of this run, written into every report.
    std::string version;
    uint64_t seed = 0;
    std::string appId;
  };
  // Takes over the fatal signals and std::terminate for the rest of the process (once; a
  // second call changes nothing and returns false). Removes all but the newest reports and
  // logs one line when reports from earlier runs are waiting that no start has told of yet.
  static bool Install(const Settings& settings);
  static bool installed();

  // The report files in `dataFolder`'s crashes folder, oldest first.
  static std::vector<std::string> Reports(const std::string& dataFolder);
};

}  // namespace Platform
