// A hurried finger through the runner: buttons that change the screen clicked again, or followed
// by another, on the very next frame.
#include <string>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

size_t Count(const std::string& text, const std::string& line) {
  // The search resumes one character after each hit, so this counts occurrences, not lines.
  size_t count = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST(RunnerHurriedFinger, ALobbyButtonTwiceStartsOneGameAndAPauseAfterHomeStaysInTheGame) {
  const std::string dir = TempFolder();
  // No wait stands between the three lobby clicks, nor between homeBtn and pauseBtn, so each later
  // click meets a scene change already under way. The waits of 2 s and 1 s let that change finish
  // before the dump.
  const RunResult run = RunScript(dir,
                                  "wait 5\n"
                                  "click classicalBtn\nclick challengeBtn\nclick settingBtn\n"
                                  "wait 2\ndump\n"
                                  "click pauseBtn\nwait 0.5\nclick homeBtn\nclick pauseBtn\n"
                                  "wait 1\ndump\nquit\n",
                                  "--seed 3");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 2u) << run.out;
  const nlohmann::json& game = run.dumps[0];
  EXPECT_EQ(game["scene"], "Game");
  EXPECT_EQ(game["state"], "Playing");
  // Braces make a JSON array of one, so this fails if a further panel is open.
  EXPECT_EQ(game["panels"], (nlohmann::json{"BattlePanel"})) << "no settings over the battle";
  EXPECT_FALSE(game["waiting"].is_null());
  const nlohmann::json& lobby = run.dumps[1];
  EXPECT_EQ(lobby["scene"], "Lobby");
  EXPECT_EQ(lobby["panels"], (nlohmann::json{"MainPanel"})) << "no pause menu over the lobby";
  // The game was paused when homeBtn was clicked, so going home has to set the time running again.
  EXPECT_EQ(lobby["timeScale"], 1.0);
  EXPECT_EQ(lobby["runState"], "Play");

  const std::string log = ReadFile(dir + "/log.txt");
  // A second scene change would log a second exit, even if the dumps looked right.
  EXPECT_EQ(Count(log, "Exit Lobby Scene"), 1u);
  EXPECT_EQ(Count(log, "Exit Game Scene"), 1u);
  EXPECT_EQ(Count(log, "challengeBtn refused: the Game Scene is still loading"), 1u);
  EXPECT_EQ(Count(log, "settingBtn refused: the Game Scene is still loading"), 1u);
  EXPECT_EQ(Count(log, "pauseBtn refused: the Lobby Scene is still loading"), 1u);
}

}  // namespace
