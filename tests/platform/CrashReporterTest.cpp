/*
 * Checks that a crash leaves one readable report on disk and that the breadcrumb ring keeps the
 * newest entries. Each crash is staged in a forked child, which installs the reporter on a
 * temporary folder, logs breadcrumbs and dies. The parent waits for it, checks the signal that
 * ended it and reads the report from that folder; since the child has its own copy of memory, the
 * folder and the wait status are all that comes back. The ring's test runs in the test process
 * itself and so clears the ring first.
 */
#include "Platform/Analytics/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "TestSupport.h"

namespace {

// A file that cannot be opened gives an empty string, on which the searches for report lines then
// fail.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `body` in a child process with the crash reporter installed on `folder`; returns the
// child's wait status.
template <class Body>
int InChild(const std::string& folder, Body body) {
  const pid_t child = fork();
  if (child == 0) {
    // The crashes are intended, so the child asks for no core files.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    dup2(quiet, STDOUT_FILENO);
    Platform::CrashReporter::Install({folder, "9.8.7", 42, "org.fruitstack.test"});
    body();
    // Reached only when the body returns without dying. The parent then sees a normal exit and its
    // WIFSIGNALED check fails. _exit also skips the exit handlers and unflushed stdio buffers
    // inherited from the parent.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

TEST(CrashReporter, TheRingKeepsTheNewestBreadcrumbsAndCutsLongOnesAtACharacter) {
  LogRecorder log;
  Platform::CrashReporter::Clear();
  // Three more than the ring holds, so crumbs 0, 1 and 2 are pushed out and "crumb 3" is the
  // oldest left.
  for (size_t i = 0; i < Platform::CrashReporter::kCapacity + 3; ++i)
    Platform::CrashReporter::Log("crumb " + std::to_string(i));
  auto crumbs = Platform::CrashReporter::Breadcrumbs();
  ASSERT_EQ(crumbs.size(), Platform::CrashReporter::kCapacity);
  EXPECT_EQ(crumbs.front(), "crumb 3");
  EXPECT_EQ(crumbs.back(), "crumb " + std::to_string(Platform::CrashReporter::kCapacity + 2));
  EXPECT_TRUE(log.Contains("[breadcrumb] crumb 3"));

  // "é" is two bytes; a cut between them would leave half a character.
  std::string longText(Platform::CrashReporter::kMaxTextBytes - 1, 'a');
  // One byte of room is left, and the first "é" needs two. The cut therefore falls before it,
  // leaving one byte less than the limit.
  longText += "éé";
  Platform::CrashReporter::Log(longText);
  EXPECT_EQ(Platform::CrashReporter::Breadcrumbs().back(),
            std::string(Platform::CrashReporter::kMaxTextBytes - 1, 'a'));
}

struct ExceptionCase {
  bool fatalOption;
  // Searched for with its newlines, so the whole line has to match.
  const char* fatalLine;
};

class CrashReporterException : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(CrashReporterException, AnUncaughtExceptionLeavesOneReportMarkedAsTheOptionSays) {
  TempDataFolder folder;
  const int status = InChild(folder.path(), [] {
    Platform::CrashReporter::SetReportUncaughtExceptionsAsFatal(GetParam().fatalOption);
    Platform::CrashReporter::Log("GameState: Playing");
    Platform::CrashReporter::Log("IsMusicEnd");
    // Out of a thread's function nothing catches it.
    std::thread([] { throw std::runtime_error("the board is gone"); }).join();
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  // An uncaught exception ends in std::terminate, which aborts. The option changes only how the
  // report is marked, not how the process ends.
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
  const auto reports = Platform::CrashReporter::Reports(folder.path());
  ASSERT_EQ(reports.size(), 1u) << "the abort after the exception writes no second report";
  const std::string report = ReadAll(reports[0]);
  EXPECT_NE(report.find("what: uncaught exception std::runtime_error: the board is gone\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find(GetParam().fatalLine), std::string::npos) << report;
  EXPECT_NE(report.find("version: 9.8.7\nseed: 42\n"), std::string::npos);
  EXPECT_NE(report.find("stack trace:\n"), std::string::npos);
  EXPECT_NE(report.find("breadcrumbs, oldest first:\nGameState: Playing\nIsMusicEnd\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FatalOption, CrashReporterException,
                         ::testing::Values(ExceptionCase{true, "\nfatal: yes\n"},
                                           ExceptionCase{false, "\nfatal: no\n"}));

TEST(CrashReporter, EachFatalSignalIsWrittenAndEndsTheProcessWithThatSignal) {
  const std::pair<int, std::string> signals[] = {
      {SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGBUS, "SIGBUS"}};
  for (const auto& [signal, name] : signals) {
    // A fresh folder for each signal, so that the count of one report below belongs to this signal
    // alone.
    TempDataFolder folder;
    // The init capture makes a plain copy, since before C++20 a lambda cannot capture a structured
    // binding directly.
    const int status = InChild(folder.path(), [signal = signal] {
      Platform::CrashReporter::Log("before the fall");
      raise(signal);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << signal;
    // Having written its report, the reporter must still let the original signal end the process,
    // so that the parent sees the true cause.
    EXPECT_EQ(WTERMSIG(status), signal);
    const auto reports = Platform::CrashReporter::Reports(folder.path());
    ASSERT_EQ(reports.size(), 1u) << signal;
    const std::string report = ReadAll(reports[0]);
    EXPECT_NE(report.find("what: signal " + name + " ("), std::string::npos) << report;
    EXPECT_NE(report.find("fatal: yes"), std::string::npos);
    EXPECT_NE(report.find("before the fall\n"), std::string::npos);
  }
}
