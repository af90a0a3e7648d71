// The runner's view of the play field: the board and the waiting fruit in its dumps.
#include <set>
#include <string>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

TEST(RunnerBoard, DumpsShowTheWaitingFruitThenTheDroppedOneOnTheBoard) {
  const std::string dir = TempFolder();
  const RunResult run =
      RunScript(dir, "wait 5\nclick classicalBtn\nwait 8\ndump\ntap 540 1000\nwait 0.1\ndump\nwait 1\ndump\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 3u) << run.out;
  const std::set<std::string> small = {"Fruit_1", "Fruit_2", "Fruit_3", "Fruit_4", "Fruit_5"};

  const nlohmann::json& before = run.dumps[0];
  EXPECT_EQ(before["scene"], "Game");
  EXPECT_EQ(before["state"], "Playing");
  EXPECT_TRUE(before["board"].empty());
  // An assertion, since turning a null into the std::string on the next line would throw.
  ASSERT_TRUE(before["waiting"].is_string());
  const std::string waiting = before["waiting"];
  EXPECT_TRUE(small.count(waiting)) << waiting;

  // Taken 0.1 s after the tap, inside the 400 ms gap, so nothing waits yet; the third dump comes 1
  // s later, when the gap is over.
  const nlohmann::json& dropped = run.dumps[1];
  EXPECT_TRUE(dropped["waiting"].is_null()) << "the next fruit comes 400 ms after the release";
  // The size is asserted before element 0 is read, and a single entry shows that one tap drops one
  // fruit.
  ASSERT_EQ(dropped["board"].size(), 1u);
  const nlohmann::json& fruit = dropped["board"][0];
  EXPECT_EQ(fruit["id"], waiting);
  EXPECT_EQ(fruit["order"], 0);
  EXPECT_EQ(fruit["locked"], false);
  EXPECT_LT(fruit["vy"].get<double>(), 0) << "falling";
  for (const char* key : {"x", "y", "rot", "vx", "av", "scale"}) EXPECT_TRUE(fruit[key].is_number()) << key;
  // One fruit alone cannot have merged, so the drop itself must already score.
  EXPECT_GT(dropped["score"].get<int>(), 0);

  EXPECT_TRUE(run.dumps[2]["waiting"].is_string());
}

}  // namespace
