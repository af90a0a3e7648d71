// The challenge board on the real program: its seesaw drawn level at the start, fruits dropped
// on it drawn where the dump puts them, and the plank tipped under them.
#include <cmath>
#include <string>
#include <utility>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::ReadPng;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

bool IsWood(const Platform::Color& c) { return c.r > 0.6f && c.r > c.g && c.g > c.b && c.b < 0.6f; }

double Difference(const Platform::Color& a, const Platform::Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(ChallengeBoard, ThePlankIsDrawnLevelThenFruitsLandOnItAndTipIt) {
  struct Screen {
    const char* size;
    int height;
  };
  for (const Screen screen : {Screen{"1080x2340", 2340}, Screen{"1080x1920", 1920}}) {
    SCOPED_TRACE(screen.size);
    const std::string dir = TempFolder();
    // Four drops on the left half.
    const RunResult run = RunScript(dir,
                                    "wait 5\ndump\nclick challengeBtn\nwait 1\nscreenshot " + dir +
                                        "/empty.png\n"
                                        "tap 300 1500\nwait 1\ntap 240 1500\nwait 1\ntap 360 1500\nwait 1\n"
                                        "tap 200 1500\nwait 3\nscreenshot " +
                                        dir + "/board.png\ndump\nquit\n",
                                    std::string("--seed 11 --size ") + screen.size);
    ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_FALSE(run.dumps[0].contains("seesaw")) << "no plank in the lobby";
    const nlohmann::json& dump = run.dumps[1];
    EXPECT_EQ(dump["scene"], "Game");
    EXPECT_FALSE(dump["guide"]) << "no guide in the challenge mode";
    ASSERT_FALSE(dump["board"].empty());

    const auto empty = ReadPng(dir + "/empty.png");
    const auto board = ReadPng(dir + "/board.png");
    ASSERT_TRUE(empty && board);
    // The plank's middle, where the dump puts it (the floor is placed for the screen's shape);
    // a unit is a pixel here.
    ASSERT_TRUE(dump.contains("seesaw")) << dump.dump();
    const int plankY = static_cast<int>(std::lround(screen.height / 2 - dump["seesaw"]["y"].get<double>() * 100));
    EXPECT_GT(plankY, screen.height / 2) << "in the lower half";
    int wood = 0;
    for (int x = 60; x < 1020; x += 10) wood += IsWood(empty->GetPixel(x, plankY));
    EXPECT_GT(wood, 85) << "the level plank spans the box";

    // Each fruit is drawn where the dump says: its middle changed since the empty board.
    for (const nlohmann::json& fruit : dump["board"]) {
      const int x = 540 + static_cast<int>(fruit["x"].get<double>() * 100);
      const int y = screen.height / 2 - static_cast<int>(fruit["y"].get<double>() * 100);
      int changed = 0;
      for (const auto& [dx, dy] : {std::pair{0, 0}, {-15, 0}, {15, 0}, {0, -15}, {0, 15}})
        changed += Difference(empty->GetPixel(x + dx, y + dy), board->GetPixel(x + dx, y + dy)) > 0.15;
      EXPECT_GE(changed, 3) << fruit.dump();
    }

    // Tipped to the left: its left part is lower than its right part. The plank's wood is the
    // colour of the level plank; a column's plank is the mean row of that colour.
    const Platform::Color plank = empty->GetPixel(640, plankY);
    auto plankRow = [&](int x) {
      int rows = 0;
      int sum = 0;
      for (int y = screen.height - 600; y < screen.height - 150; ++y)
        if (Difference(board->GetPixel(x, y), plank) < 0.15) {
          ++rows;
          sum += y;
        }
      return rows > 10 ? sum / rows : -1;
    };
    const int left = plankRow(200);
    const int right = plankRow(880);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    EXPECT_GT(left - right, 60) << "the left part lower on screen by " << left - right << " px";

    // The dump's plank is the one drawn: on its pivot, 60 units thick, tipped as the rows show.
    const nlohmann::json& seesaw = dump["seesaw"];
    EXPECT_NEAR(seesaw["x"].get<double>(), 0, 0.02);
    EXPECT_NEAR(seesaw["half"].get<double>(), 0.3, 1e-4);
    const double drawn = std::atan2(left - right, 880 - 200) * 180 / 3.14159265358979;
    EXPECT_NEAR(seesaw["angle"].get<double>(), drawn, 1.5) << "counter-clockwise: the left end down";
  }
}

}  // namespace
