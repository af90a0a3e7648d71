// The phone's back key on the real program: it closes the menus and continues a paused game.
#include "RunnerSupport.h"

namespace {

// The dumps come in pairs, one with something open and one after the back key: 0 and 1 settings, 2
// and 3 skins, 4 and 5 pause.
TEST(BackKey, ClosesTheSettingsAndTheSkinsAndContinuesAPausedGame) {
  const std::string dir = runner::TempFolder();
  const runner::RunResult run =
      runner::RunScript(dir,
                        "wait 5\nclick settingBtn\nwait 0.5\ndump\nback\nwait 0.5\ndump\n"
                        "click skinBtn\nwait 1\ndump\nback\nwait 0.5\ndump\n"
                        "click classicalBtn\nwait 8\nclick pauseBtn\nwait 0.5\ndump\nback\nwait 0.5\ndump\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << runner::ReadFile(dir + "/stderr");
  // Stops here on a wrong count, since the checks below index up to 5.
  ASSERT_EQ(run.dumps.size(), 6u);
  const nlohmann::json lobby = nlohmann::json::array({"MainPanel"});
  EXPECT_EQ(run.dumps[0]["panels"], nlohmann::json::array({"MainPanel", "SettingPanel"}));
  EXPECT_EQ(run.dumps[1]["panels"], lobby);
  EXPECT_EQ(run.dumps[2]["panels"], nlohmann::json::array({"MainPanel", "SkinPanel"}));
  EXPECT_EQ(run.dumps[3]["panels"], lobby);
  EXPECT_EQ(run.dumps[4]["runState"], "Pause");
  EXPECT_EQ(run.dumps[4]["timeScale"], 0.0);
  EXPECT_EQ(run.dumps[5]["runState"], "Play");
  // Continuing has to restart the clock as well as change the state.
  EXPECT_EQ(run.dumps[5]["timeScale"], 1.0);
  // The whole list is compared, so any panel left open over the board fails.
  EXPECT_EQ(run.dumps[5]["panels"], nlohmann::json::array({"BattlePanel"}));
}

}  // namespace
