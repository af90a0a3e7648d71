// The runner's input and screenshot commands, on the real program.
#include "RunnerSupport.h"

using namespace runner;

namespace {

// The loading screen's plain background.
constexpr uint32_t kLoadingBackground = 0xfff1d6;

// The lobby's orange classic and purple challenge buttons.
bool IsOrange(const Platform::Color& c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.4f; }
bool IsPurple(const Platform::Color& c) { return c.b > 0.85f && c.r > 0.55f && c.r < 0.75f && c.g < 0.6f; }

TEST(RunnerInput, ClickingAPlayButtonStartsThatGame) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir, "wait 5\nclick challengeBtn\nwait 1\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0]["scene"], "Game");
  EXPECT_EQ(run.dumps[0]["panels"], nlohmann::json::array({"BattlePanel"}));
}

TEST(RunnerInput, TapsInCanvasUnitsLandOnTheButtonDrawnThere) {
  // The classic button stands on the screen's bottom edge, moved down on wider screens: field
  // (540, 460) on a 9:19.5 screen of any size, (400, 600) is on it on a 3:4 one, where the
  // lobby is drawn at three quarters of the field's units so that its layout fits.
  struct Case {
    const char* size;
    const char* tap;
    const char* scene;
  };
  const Case cases[] = {
      {"1080x2340", "tap 540 460", "Game"},
      {"540x1170", "tap 540 460", "Game"},
      {"1440x1920", "tap 400 600", "Game"},
      {"1080x2340", "tap 540 1500", "Lobby"},                           // on the background
      {"1080x2340", "press 540 460\nmove 540 1500\nrelease", "Lobby"},  // slid off before letting go
  };
  for (const Case& c : cases) {
    const std::string dir = TempFolder();
    const RunResult run =
        RunScript(dir, std::string("wait 5\n") + c.tap + "\nwait 1\ndump\n", std::string("--size ") + c.size);
    ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["scene"], c.scene) << c.size << ": " << c.tap;
  }
}

TEST(RunnerInput, ClickingWhatIsNotThereStopsTheRunWithExitTwo) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir, "wait 5\nclick noSuchBtn\ndump\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.dumps.empty()) << "the run stops at the failing line";
  const std::string err = ReadFile(dir + "/stderr");
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;
  EXPECT_NE(err.find("noSuchBtn"), std::string::npos) << err;
}

TEST(RunnerInput, BadPointerAndScreenshotLinesAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"dump\npress 10\n", "line 2"}, {"tap a b\n", "line 1"},     {"move 1 2 3\n", "line 1"},
      {"release now\n", "line 1"},    {"click\n", "line 1"},       {"click a b\n", "line 1"},
      {"screenshot\n", "line 1"},     {"press 1e9 0\n", "line 1"}, {"back twice\n", "line 1"},
      {"draw now\n", "line 1"},
  };
  for (const Case& c : cases) {
    const std::string dir = TempFolder();
    const RunResult run = RunScript(dir, c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_TRUE(run.dumps.empty()) << c.script;
    EXPECT_NE(ReadFile(dir + "/stderr").find(c.says), std::string::npos) << c.script << ReadFile(dir + "/stderr");
  }
}

TEST(RunnerScreenshots, ShowTheLoadingScreenAndThenTheLobby) {
  const std::string dir = TempFolder();
  // A frame drawn without being written leaves the next screenshot as it would be.
  const RunResult run = RunScript(
      dir, "frames 30\ndraw\nscreenshot " + dir + "/loading.png\nwait 5\ndraw\nscreenshot " + dir + "/lobby.png\n");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");

  const auto loading = ReadPng(dir + "/loading.png");
  ASSERT_TRUE(loading);
  ASSERT_EQ(loading->width(), 1080) << "the screen's size";
  ASSERT_EQ(loading->height(), 2340);
  EXPECT_TRUE(PixelIs(*loading, 20, 20, kLoadingBackground));
  EXPECT_TRUE(PixelIs(*loading, 1060, 2320, kLoadingBackground));
  // The logo's lettering in the upper middle: orange "Fruit" over green "Stack".
  int orange = 0;
  int green = 0;
  for (int y = 600; y < 1220; y += 2)
    for (int x = 100; x < 980; x += 2) {
      const Platform::Color c = loading->GetPixel(x, y);
      orange += c.r > 0.85f && c.g > 0.4f && c.g < 0.75f && c.b < 0.3f;
      green += c.g > 0.6f && c.r < 0.55f && c.b < 0.5f;
    }
  EXPECT_GT(orange, 500);
  EXPECT_GT(green, 500);

  const auto lobby = ReadPng(dir + "/lobby.png");
  ASSERT_TRUE(lobby);
  // The right ends of the play buttons, 670 and 430 units above the banner's 160-unit strip.
  EXPECT_TRUE(IsOrange(lobby->GetPixel(870, 2340 - 160 - 670)));
  EXPECT_TRUE(IsPurple(lobby->GetPixel(870, 2340 - 160 - 430)));
}

TEST(RunnerScreenshots, AScreenshotThatCannotBeWrittenStopsTheRun) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir, "frames 1\nscreenshot " + dir + "/no/such/folder/shot.png\ndump\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.dumps.empty());
  EXPECT_NE(ReadFile(dir + "/stderr").find("line 2"), std::string::npos) << ReadFile(dir + "/stderr");
}

TEST(RunnerInput, TheBackKeyAndStrayPointerCommandsKeepTheAppRunning) {
  const std::string dir = TempFolder();
  const RunResult run =
      RunScript(dir, "release\nwait 5\nback\npress 10 10\npress 20 20\nmove 30 30\nrelease\nrelease\ndump\n");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.dumps[0]["scene"], "Lobby");
}

}  // namespace
