// The lobby on the real program: start-up to the lobby, into a classic game with a few drops,
// and what each screen draws on a tall phone and on a 9:16 one.
#include <string>
#include <utility>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::ReadPng;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

// Colour families of the lobby's art.
bool IsOrange(const Platform::Color& c) { return c.r > 0.9f && c.g > 0.5f && c.g < 0.75f && c.b < 0.4f; }
bool IsPurple(const Platform::Color& c) { return c.b > 0.85f && c.r > 0.55f && c.r < 0.75f && c.g < 0.6f; }
bool IsGreen(const Platform::Color& c) { return c.g > 0.65f && c.r < 0.45f && c.b < 0.5f; }
bool IsBlue(const Platform::Color& c) { return c.b > 0.85f && c.r < 0.35f && c.g > 0.4f && c.g < 0.65f; }
bool IsCard(const Platform::Color& c) { return c.r > 0.93f && c.g > 0.93f && c.b > 0.93f; }
// The light peach of the default board background.
bool IsBoardBackground(const Platform::Color& c) { return c.r > 0.9f && c.g > 0.78f && c.b > 0.6f; }

// Where the lobby puts things on a screen, in pixels from the top left. The field is 1080 units
// wide on both, so a unit is a pixel.
struct Screen {
  const char* size;
  int height;
  // Rows of the two play buttons and the x of their left and right ends.
  int classicY, challengeY, buttonLeftX, buttonRightX;
  // Row of the score cards and of the round buttons in the top corners.
  int cardsY, roundY;
};
// 0.46: buttons 100 units lower; 0.5625: buttons 250 lower and at 0.9, the top row 80/100 higher.
const Screen kScreens[] = {
    {"1080x2340", 2340, 2340 - 670, 2340 - 430, 210, 870, 290, 290},
    {"1080x1920", 1920, 1920 - 520, 1920 - 280, 256, 824, 210, 190},
};

std::string Shot(const std::string& dir, const std::string& name) { return "screenshot " + dir + "/" + name + ".png\n"; }

void ExpectLobbyDrawn(const std::string& path, const Screen& screen) {
  SCOPED_TRACE(path);
  const auto shot = ReadPng(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width(), 1080);
  ASSERT_EQ(shot->height(), screen.height);
  for (const int x : {screen.buttonLeftX, screen.buttonRightX}) {
    EXPECT_TRUE(IsOrange(shot->GetPixel(x, screen.classicY))) << "classic at x " << x;
    EXPECT_TRUE(IsPurple(shot->GetPixel(x, screen.challengeY))) << "challenge at x " << x;
  }
  EXPECT_TRUE(IsCard(shot->GetPixel(540 - 275, screen.cardsY))) << "best score card";
  EXPECT_TRUE(IsCard(shot->GetPixel(540 + 275, screen.cardsY))) << "watermelon card";
  EXPECT_TRUE(IsGreen(shot->GetPixel(540 - 475, screen.roundY))) << "skin button";
  EXPECT_TRUE(IsBlue(shot->GetPixel(540 + 475, screen.roundY))) << "setting button";
  // The numbers on the cards: dark ink in the middle of each.
  for (const int x : {540 - 165, 540 + 165}) {
    int ink = 0;
    for (int y = screen.cardsY - 40; y < screen.cardsY + 40; ++y)
      for (int dx = -30; dx < 30; ++dx) ink += shot->GetPixel(x + dx, y).r < 0.4f;
    EXPECT_GT(ink, 300) << "a number at x " << x;
  }
  // The logo's lettering between the cards and the buttons: orange over green.
  int orange = 0;
  int green = 0;
  for (int y = screen.cardsY + 200; y < screen.classicY - 150; y += 2)
    for (int x = 200; x < 880; x += 2) {
      const Platform::Color c = shot->GetPixel(x, y);
      orange += c.r > 0.85f && c.g > 0.4f && c.g < 0.75f && c.b < 0.3f;
      green += c.g > 0.6f && c.r < 0.55f && c.b < 0.5f;
    }
  EXPECT_GT(orange, 2000);
  EXPECT_GT(green, 2000);
}

// Every fruit of the dump is drawn where it says: not the board's background around its centre.
void ExpectBoardDrawn(const std::string& path, const Screen& screen, const nlohmann::json& board) {
  SCOPED_TRACE(path);
  const auto shot = ReadPng(path);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->height(), screen.height);
  for (const nlohmann::json& fruit : board) {
    // World units are 100 canvas units, from the screen's middle, y up.
    const int x = 540 + static_cast<int>(fruit["x"].get<double>() * 100);
    const int y = screen.height / 2 - static_cast<int>(fruit["y"].get<double>() * 100);
    int drawn = 0;
    for (const auto& [dx, dy] : {std::pair{0, 0}, {-18, 0}, {18, 0}, {0, -18}, {0, 18}})
      drawn += !IsBoardBackground(shot->GetPixel(x + dx, y + dy));
    EXPECT_GE(drawn, 3) << fruit.dump();
  }
}

// Three drops at different places, each a press, a slide and a release, with the 400 ms re-arm
// between them.
const char* const kDrops =
    "press 400 1500\nmove 300 1500\nrelease\nwait 1\n"
    "press 700 1500\nmove 820 1500\nrelease\nwait 1\n"
    "press 540 1500\nmove 560 1500\nrelease\nwait 2\n";

TEST(LobbyFlow, StartUpReachesTheLobbyAndItsClassicButtonStartsAGameThatTakesDrops) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.size);
    const std::string dir = TempFolder();
    // The first classic game opens with the guide's 7 s demonstration, which takes the touches.
    const RunResult run = RunScript(dir,
                                    "wait 5\n" + Shot(dir, "lobby") + "dump\nclick classicalBtn\nwait 8\n" + kDrops +
                                        Shot(dir, "battle") + "dump\nquit\n",
                                    std::string("--seed 5 --size ") + screen.size);
    ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
    ASSERT_EQ(run.dumps.size(), 2u) << run.out;

    const nlohmann::json& lobby = run.dumps[0];
    EXPECT_EQ(lobby["scene"], "Lobby");
    EXPECT_EQ(lobby["panels"], nlohmann::json::array({"MainPanel"}));
    ExpectLobbyDrawn(dir + "/lobby.png", screen);

    const nlohmann::json& game = run.dumps[1];
    EXPECT_EQ(game["scene"], "Game");
    EXPECT_EQ(game["state"], "Playing");
    EXPECT_EQ(game["panels"], nlohmann::json::array({"BattlePanel"}));
    EXPECT_GE(game["board"].size(), 2u) << "three drops, at most one merge";
    EXPECT_GT(game["score"].get<int>(), 0);
    ExpectBoardDrawn(dir + "/battle.png", screen, game["board"]);
  }
}

}  // namespace
