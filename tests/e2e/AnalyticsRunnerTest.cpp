// The analytics start-up as the real program runs it.
#include "RunnerSupport.h"

using namespace runner;

// Takes a single dump after a short wait, then checks three views of the same start-up against
// each other: the dumped analytics state, the data folder and the log.
TEST(AnalyticsRunner, StartUpRunsTheDependencyCheckAndTheDumpTellsTheState) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir, "wait 1\ndump\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 1u);
  const nlohmann::json& analytics = run.dumps[0]["analytics"];
  EXPECT_EQ(analytics["initialised"], true);
  // Events are stored exactly when the consent step has switched collection on, and only there.
  EXPECT_EQ(analytics["collection"].get<bool>(), analytics["events"].get<int>() > 0);
  // With collection off the file must be missing altogether; an empty one fails too.
  EXPECT_EQ(std::filesystem::exists(dir + "/data/analytics.jsonl"), analytics["collection"].get<bool>());
  const std::string log = ReadFile(dir + "/log.txt");
  // The log is matched byte for byte, dashes and line end included, so rewording these messages in
  // the program breaks the test.
  const size_t starting = log.find("[info] 开始初始化Firebase------------------------------------------\n");
  const size_t entered = log.find("[info] 开始进入Firebase------------------------------------------\n");
  const size_t done = log.find("[info] 初始化Firebase完成------------------------------------------\n");
  ASSERT_NE(starting, std::string::npos) << log;
  ASSERT_NE(entered, std::string::npos) << log;
  ASSERT_NE(done, std::string::npos) << log;
  // Only these two are compared in order; the starting line just has to be present.
  EXPECT_LT(entered, done);
  EXPECT_EQ(log.find("[error] Could not resolve all Firebase dependencies"), std::string::npos) << log;
}
