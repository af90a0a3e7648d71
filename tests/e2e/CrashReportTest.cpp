// A crash of the real program under the runner leaves a readable report, and the next start
// says that it is waiting.
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Core/BuildInfo.h"
#include "RunnerSupport.h"

using namespace runner;

namespace {

// Runs the program with no core dump; returns the wait status.
int RunRaw(const std::string& dir, const std::string& script) {
  std::ofstream(dir + "/script.txt") << script;
  const std::string command = "ulimit -c 0; exec " + std::string(FRUITSTACK_BINARY) + " --headless --script " + dir +
                              "/script.txt --data-dir " + dir + "/data --log " + dir + "/log.txt --seed 77 2>" + dir +
                              "/stderr";
  return std::system(command.c_str());
}

}  // namespace

TEST(CrashReport, ACrashUnderTheRunnerLeavesOneReportWithTheStatesThatLedToItAndTheNextStartSaysSo) {
  const std::string dir = TempFolder();
  const int status = RunRaw(dir, "wait 1\nclick classicalBtn\nwait 1\ncrash\n");
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);

  const auto reports = Platform::CrashReporter::Reports(dir + "/data");
  ASSERT_EQ(reports.size(), 1u);
  const std::string report = ReadFile(reports[0]);
  EXPECT_NE(report.find("what: signal SIGSEGV"), std::string::npos) << report;
  EXPECT_NE(report.find("fatal: yes"), std::string::npos);
  EXPECT_NE(report.find("version: " + Platform::BuildInfo::Describe() + "\n"), std::string::npos);
  EXPECT_NE(report.find("seed: 77"), std::string::npos);
  // Symbolised: the runner's frame is named.
  const size_t stack = report.find("stack trace:\n");
  ASSERT_NE(stack, std::string::npos);
  EXPECT_NE(report.find("ScriptRunner", stack), std::string::npos) << report;
  const std::string crumbs = "breadcrumbs, oldest first:\nGameState: Init\nGameState: Playing\n";
  ASSERT_GE(report.size(), crumbs.size());
  EXPECT_EQ(report.substr(report.size() - crumbs.size()), crumbs) << report;
  EXPECT_NE(ReadFile(dir + "/stderr").find(reports[0]), std::string::npos);

  // The next start tells of it once, and makes its names readable; the one after that says
  // no more.
  ASSERT_EQ(RunRaw(dir, "quit\n"), 0);
  const std::string readable = ReadFile(reports[0]);
  EXPECT_NE(readable.find("(ScriptRunner::Run("), std::string::npos) << readable;
  EXPECT_EQ(readable.substr(readable.size() - crumbs.size()), crumbs);
  const std::string told = "A crash report is waiting: " + reports[0];
  std::string log = ReadFile(dir + "/log.txt");
  EXPECT_NE(log.find(told), std::string::npos) << log;
  ASSERT_EQ(RunRaw(dir, "quit\n"), 0);
  log = ReadFile(dir + "/log.txt");
  EXPECT_EQ(log.find(told), log.rfind(told));
  EXPECT_EQ(Platform::CrashReporter::Reports(dir + "/data").size(), 1u);
}
