// The pause and settings panels as the runner draws them, on a tall phone and on one of the
// reference size.
#include <string>
#include <utility>
#include <vector>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

// Whether the pixel's channel `main` leads the other two by `margin` (0 red, 1 green, 2 blue).
bool Leads(const Platform::Texture& shot, int x, int y, int main, int margin) {
  const Platform::Color c = shot.GetPixel(x, y);
  const int v[3] = {Platform::Color::Byte(c.r), Platform::Color::Byte(c.g), Platform::Color::Byte(c.b)};
  for (int other = 0; other < 3; ++other)
    if (other != main && v[main] < v[other] + margin) return false;
  return true;
}

TEST(RunnerPause, ThePauseButtonShowsTheMenuOverTheStoppedGameOnEveryPhoneHeight) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1080, 2340}, {1080, 1920}}) {
    SCOPED_TRACE(height);
    const std::string dir = TempFolder();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const RunResult run =
        RunScript(dir,
                  "wait 5\nclick classicalBtn\nwait 8\ntap 540 1000\nwait 1\nclick pauseBtn\nwait 0.5\n"
                  "click soundBtn\nwait 1\nscreenshot " +
                      dir + "/pause.png\ndump\nquit\n",
                  "--size " + size + " --seed 5");
    ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
    ASSERT_EQ(run.dumps.size(), 1u) << run.out;
    const nlohmann::json& dump = run.dumps[0];
    EXPECT_EQ(dump["runState"], "Pause");
    EXPECT_EQ(dump["timeScale"], 0);
    EXPECT_EQ(dump["panels"], (nlohmann::json{"BattlePanel", "PausePanel"}));
    EXPECT_EQ(dump["record"]["isSound"], false);

    const auto shot = runner::ReadPng(dir + "/pause.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), width);
    ASSERT_EQ(shot->height(), height);
    const int cx = width / 2, cy = height / 2;
    // The game is all but hidden behind the deep backdrop.
    EXPECT_TRUE(runner::PixelIs(*shot, 8, 8, 0x211a38, 12));
    EXPECT_TRUE(runner::PixelIs(*shot, width - 8, height - 8, 0x211a38, 12));
    // The frame's cream between the switches and the buttons, centred on the screen.
    EXPECT_TRUE(runner::PixelIs(*shot, cx, cy - 100, 0xfff4e1, 10));
    // Continue green, new game orange, home blue, one under the other.
    EXPECT_TRUE(Leads(*shot, cx + 270, cy + 20, 1, 40)) << "continue";
    EXPECT_TRUE(Leads(*shot, cx + 270, cy + 210, 0, 60)) << "new game";
    EXPECT_TRUE(Leads(*shot, cx + 270, cy + 400, 2, 60)) << "home";
    // The sound switch wears its red slash; music does not.
    int soundRed = 0, musicRed = 0;
    for (int y = cy - 420; y < cy - 300; ++y)
      for (int x = -50; x < 50; ++x) {
        soundRed += Leads(*shot, cx + x, y, 0, 120);
        musicRed += Leads(*shot, cx - 230 + x, y, 0, 120);
      }
    EXPECT_GT(soundRed, 100);
    EXPECT_EQ(musicRed, 0);
  }
}

TEST(RunnerSettings, TheLobbysSettingsButtonShowsTheSwitchesOverTheDimmedLobby) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1080, 2340}, {1080, 1920}}) {
    SCOPED_TRACE(height);
    const std::string dir = TempFolder();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const RunResult run = RunScript(dir,
                                    "wait 5\nclick settingBtn\nwait 0.5\nclick musicBtn\nwait 0.5\nscreenshot " + dir +
                                        "/settings.png\ndump\nquit\n",
                                    "--size " + size);
    ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
    ASSERT_EQ(run.dumps.size(), 1u) << run.out;
    EXPECT_EQ(run.dumps[0]["panels"], (nlohmann::json{"MainPanel", "SettingPanel"}));
    EXPECT_EQ(run.dumps[0]["record"]["isMusic"], false);

    const auto shot = runner::ReadPng(dir + "/settings.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), width);
    ASSERT_EQ(shot->height(), height);
    const int cx = width / 2, cy = height / 2;
    // The lobby's bright sky is dimmed around the frame.
    const Platform::Color corner = shot->GetPixel(8, 8);
    EXPECT_LT(Platform::Color::Byte(corner.r) + Platform::Color::Byte(corner.g) + Platform::Color::Byte(corner.b),
              3 * 140);
    // Cream between the switches and the gift button; music blue, sound green, vibration orange
    // in a row; the gift button purple below.
    EXPECT_TRUE(runner::PixelIs(*shot, cx, cy + 110, 0xfff4e1, 10));
    EXPECT_TRUE(Leads(*shot, cx - 230 - 65, cy - 160, 2, 60)) << "music";
    EXPECT_TRUE(Leads(*shot, cx - 65, cy - 160, 1, 40)) << "sound";
    EXPECT_TRUE(Leads(*shot, cx + 230 - 65, cy - 160, 0, 80)) << "vibration";
    const Platform::Color gift = shot->GetPixel(cx + 280, cy + 250);
    EXPECT_GT(Platform::Color::Byte(gift.b), Platform::Color::Byte(gift.g) + 60) << "gift";
    EXPECT_GT(Platform::Color::Byte(gift.r), Platform::Color::Byte(gift.g) + 30) << "gift";
    // Music wears its red slash; sound does not.
    int musicRed = 0, soundRed = 0;
    for (int y = cy - 220; y < cy - 100; ++y)
      for (int x = -50; x < 50; ++x) {
        musicRed += Leads(*shot, cx - 230 + x, y, 0, 120);
        soundRed += Leads(*shot, cx + x, y, 0, 120);
      }
    EXPECT_GT(musicRed, 100);
    EXPECT_EQ(soundRed, 0);
  }
}

}  // namespace
