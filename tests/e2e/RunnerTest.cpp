// Starts the real program headless, as the runner's users do, and reads what it prints.
#include "RunnerSupport.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Render/Texture.h"

namespace {

using runner::ReadFile;
using runner::RunResult;
using runner::RunScript;
using runner::RunScriptFile;
using runner::TempFolder;

TEST(HeadlessRunner, StartsTheAppAndReachesTheLobby) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir, "# start-up\nwait 5\ndump\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 1u) << run.out;
  const nlohmann::json& dump = run.dumps[0];
  EXPECT_EQ(dump["scene"], "Lobby");
  EXPECT_EQ(dump["state"], "None");
  EXPECT_EQ(dump["runState"], "Play");
  EXPECT_EQ(dump["timeScale"], 1.0);
  EXPECT_EQ(dump["panels"], nlohmann::json::array({"MainPanel"}));
  // The data folder is new, so these are the values a first start gives the record.
  EXPECT_EQ(dump["record"]["shakepropnum"], 3);
  EXPECT_EQ(dump["record"]["newFruitId"], "None");
  EXPECT_TRUE(dump["board"].is_array());
  EXPECT_TRUE(dump["waiting"].is_null());
  for (const char* key : {"score", "banner"}) EXPECT_TRUE(dump.contains(key)) << key;

  const std::string log = ReadFile(dir + "/log.txt");
  // Positions in the log stand for order in time. Without the exit line the left side is npos, the
  // largest value, and the check fails.
  EXPECT_LT(log.find("Exit Entry Scene"), log.find("Enter Lobby Scene"));
}

TEST(HeadlessRunner, TheSameSeedAndScriptGiveTheSameDumps) {
  const std::string script = "frames 30\ndump\nwait 4.5\ndump\n";
  // Each run gets a folder of its own, so the second cannot start from a record the first has
  // saved; only the seed and the script are shared.
  const RunResult first = RunScript(TempFolder(), script, "--seed 9");
  const RunResult second = RunScript(TempFolder(), script, "--seed 9");
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.dumps, second.dumps);
  EXPECT_EQ(first.dumps.size(), 2u);
}

TEST(HeadlessRunner, ABadScriptLineStopsTheRunWithExitTwoAndNamesTheLine) {
  struct Case {
    std::string script;
    const char* says;
  };
  // 4 * 1024 * 1024 is the 4194304 bytes of the last case. The loop stops once the padding is past
  // that, and its lines are short, so the limit on line length cannot be what refuses the script.
  std::string huge;
  while (huge.size() <= 4 * 1024 * 1024) huge += "# a comment line that pads the script out to its limit\n";
  const Case cases[] = {
      {"wait 1\ndump\njump 3\n", "line 3"},
      {"wait soon\n", "line 1"},
      {"frames 1.5\n", "line 1"},
      {"wait -2\n", "line 1"},
      {"\n# fine\ndump extra\n", "line 3"},
      {"dump\n# " + std::string(5000, 'x') + "\ndump\n", "line 2: longer than 4096 characters"},
      {"dump\n" + huge, "the script is longer than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    const std::string dir = TempFolder();
    const RunResult run = RunScript(dir, c.script);
    // Only the first 60 characters go into the message, as one script is over 4 MB.
    EXPECT_EQ(run.exitCode, 2) << c.script.substr(0, 60);
    EXPECT_TRUE(run.dumps.empty()) << "nothing runs before the script is checked";
    EXPECT_NE(ReadFile(dir + "/stderr").find(c.says), std::string::npos) << ReadFile(dir + "/stderr");
  }
}

TEST(HeadlessRunner, AScriptThatIsNoRegularFileIsRefusedWithExitTwo) {
  const std::string dir = TempFolder();
  // A folder, a device that never runs out of bytes and a path with nothing there. RunScriptFile()
  // passes each on as it is, while RunScript() would write a regular file.
  for (const std::string& path : {dir, std::string("/dev/zero"), dir + "/missing.txt"}) {
    SCOPED_TRACE(path);
    const RunResult run = RunScriptFile(dir, path);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(ReadFile(dir + "/stderr").find("cannot read the script " + path), std::string::npos)
        << ReadFile(dir + "/stderr");
  }
}

TEST(HeadlessRunner, BadOptionsExitTwo) {
  for (const char* extra : {"--size 12", "--seed x", "--bogus"}) {
    const std::string dir = TempFolder();
    // The script is a good one, so exit code 2 can only come from the options.
    EXPECT_EQ(RunScript(dir, "dump\n", extra).exitCode, 2) << extra;
  }
}

TEST(HeadlessRunner, BackgroundAndForegroundKeepTheAppRunning) {
  const RunResult run = RunScript(TempFolder(), "wait 5\nbackground\nwait 1\nforeground\nwait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0]["scene"], "Lobby");
}

}  // namespace

namespace {

// The real window opens on a virtual display, runs its frames and draws the loading screen.
TEST(DesktopWindow, OpensUnderAVirtualDisplayAndRuns) {
  if (system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = TempFolder();
  // The display libraries keep a few allocations to the end; under the leak checker those are
  // not ours to report.
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 720x1280x24' " +
                              std::string(FRUITSTACK_BINARY) +
                              " --size 450x975 --set consent=personalised --quit-after-frames 30 --screenshot " + dir +
                              "/window.png --data-dir " + dir + "/data --log " + dir + "/log.txt 2>" + dir + "/stderr";
  // system() returns a wait status, from which WEXITSTATUS may be read only once WIFEXITED holds.
  const int status = system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(dir + "/stderr");
  const std::string log = ReadFile(dir + "/log.txt");
  EXPECT_NE(log.find("Game data loading completed."), std::string::npos) << log;

  // What the window showed last: the loading screen's warm background around its red title.
  const std::string png = ReadFile(dir + "/window.png");
  const auto shot = Platform::Texture::Decode("window", reinterpret_cast<const unsigned char*>(png.data()), png.size());
  ASSERT_TRUE(shot) << "the window's frame was saved";
  ASSERT_EQ(shot->width(), 450);
  ASSERT_EQ(shot->height(), 975);
  const Platform::Color corner = shot->GetPixel(5, 5);
  EXPECT_EQ(Platform::Color::Byte(corner.r), 0xff);
  EXPECT_NEAR(Platform::Color::Byte(corner.g), 0xf1, 3);
  EXPECT_NEAR(Platform::Color::Byte(corner.b), 0xd6, 3);
  int green = 0;
  for (int y = 0; y < 975; ++y)
    for (int x = 0; x < 450; ++x) {
      const Platform::Color c = shot->GetPixel(x, y);
      // The warm background has full red, so r < 0.55 keeps it out of the count. Just over 200 of
      // the 438750 pixels are enough.
      green += c.g > 0.6f && c.r < 0.55f && c.b < 0.5f;
    }
  EXPECT_GT(green, 200) << "the logo is drawn";
}

}  // namespace

namespace {

// Writes an older version's database where the import looks for it.
void PlaceLegacyDatabase(const std::string& dataDir, int bestScore) {
  // An ASSERT in a helper returns from the helper only, so after a failure here the calling test
  // still goes on.
  const std::string folder = dataDir + "/data/data/org.fruitstack.game/databases";
  ASSERT_EQ(system(("mkdir -p " + folder).c_str()), 0);
  // DELETE empties the table first, so a second call replaces the old save instead of adding rows
  // to it. The score is stored as a JSON string and the melon count as a number, and the import
  // has to read both.
  const std::string sql =
      "CREATE TABLE IF NOT EXISTS data(key TEXT, value TEXT); DELETE FROM data; "
      "INSERT INTO data VALUES('HeightScore','{\"v\":10010,\"data\":\"" +
      std::to_string(bestScore) + "\"}'); INSERT INTO data VALUES('MelonNum','{\"v\":10010,\"data\":2}');";
  // The temporary stream is closed at the end of this statement, so the file is complete when
  // sqlite3 reads it.
  std::ofstream(dataDir + "/legacy.sql") << sql;
  ASSERT_EQ(system(("sqlite3 " + folder + "/jsb.sqlite < " + dataDir + "/legacy.sql").c_str()), 0) << sql;
}

TEST(HeadlessRunner, TheRecordSurvivesARestartAndTheOldSaveIsImportedOnce) {
  if (system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "the sqlite3 tool is not installed";
  const std::string dir = TempFolder();
  // The old save has to be there before the first start, under the same folder that RunScript()
  // passes as --data-dir.
  PlaceLegacyDatabase(dir + "/data", 321);
  const RunResult first = RunScript(dir, "wait 5\ndump\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(first.dumps.size(), 1u);
  EXPECT_EQ(first.dumps[0]["record"]["bestscore"], 321);
  EXPECT_EQ(first.dumps[0]["record"]["watermelonnum"], 2);
  EXPECT_EQ(first.dumps[0]["record"]["isLoadOldData"], true);

  // A newer old save must not count again: the import ran once.
  PlaceLegacyDatabase(dir + "/data", 999);
  // The same dir keeps the record of the first run; a best score of 999 here would mean a second
  // import.
  const RunResult second = RunScript(dir, "wait 5\ndump\n");
  ASSERT_EQ(second.exitCode, 0);
  ASSERT_EQ(second.dumps.size(), 1u);
  EXPECT_EQ(second.dumps[0]["record"]["bestscore"], 321);
  EXPECT_EQ(second.dumps[0]["record"]["isLoadOldData"], true);
}

}  // namespace

namespace {

// The lobby's classic button, two taps on the play field, a screenshot: the whole path a player
// takes, through the real content.
TEST(HeadlessRunner, AClassicGameTakesDropsAndScores) {
  const std::string dir = TempFolder();
  // The taps' y of 1500 lies beyond the 1170 rows of the window, so tap coordinates are not window
  // pixels. The seed is fixed so that the same fruits come in each run.
  const RunResult run = RunScript(dir,
                                  "wait 5\nclick classicalBtn\nwait 8\ntap 300 1500\nwait 1\ntap 700 1500\nwait 3\n"
                                  "screenshot " +
                                      dir + "/game.png\ndump\n",
                                  "--size 540x1170 --seed 3");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 1u);
  const nlohmann::json& dump = run.dumps[0];
  EXPECT_EQ(dump["scene"], "Game");
  EXPECT_EQ(dump["state"], "Playing");
  // Two taps drop two fruits; had they merged, fewer than two would be left.
  EXPECT_GE(dump["board"].size(), 2u);
  EXPECT_GT(dump["score"].get<int>(), 0);
  EXPECT_FALSE(dump["waiting"].is_null()) << "the next fruit waits";
  const auto shot = runner::ReadPng(dir + "/game.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 540);
}

}  // namespace
