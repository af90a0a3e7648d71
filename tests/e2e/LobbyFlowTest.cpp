// The lobby on the real program: start-up to the lobby, its skins and settings, into a classic
// game with a few drops, the pause menu, home and back into the same board, and what each screen
// draws on a tall phone and on a 9:16 one.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
  // Row of the score cards and of the round buttons in the top corners, and the round buttons'
  // distance from the middle.
  int cardsY, roundY, roundDX;
};
// 0.46: buttons 100 units lower; 0.5625: buttons 250 lower and at 0.9, the top row 80/100 higher.
// The lobby sits above the banner's 160-unit strip: on 9:16 it is drawn at 1760 / 1920 of a
// pixel a unit, from the top, its buttons 520 and 280 units above the strip.
const Screen kScreens[] = {
    {"1080x2340", 2340, 2340 - 160 - 670, 2340 - 160 - 430, 210, 870, 290, 290, 475},
    {"1080x1920", 1920, 1760 - 477, 1760 - 257, 280, 800, 192, 174, 435},
};

std::string Shot(const std::string& dir, const std::string& name) {
  return "screenshot " + dir + "/" + name + ".png\n";
}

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
  EXPECT_TRUE(IsGreen(shot->GetPixel(540 - screen.roundDX, screen.roundY))) << "skin button";
  EXPECT_TRUE(IsBlue(shot->GetPixel(540 + screen.roundDX, screen.roundY))) << "setting button";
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

// A menu panel over the screen before it: the backdrop dims the corners and the panel's cream
// frame fills much of the middle.
void ExpectPanelOver(const std::string& path, const std::string& before, const Screen& screen) {
  SCOPED_TRACE(path);
  const auto shot = ReadPng(path);
  const auto under = ReadPng(before);
  ASSERT_TRUE(shot && under);
  ASSERT_EQ(shot->height(), screen.height);
  auto brightness = [](const Platform::Color& c) { return c.r + c.g + c.b; };
  for (const auto& [x, y] : {std::pair{8, 8}, {1071, 8}, {8, screen.height - 9}, {1071, screen.height - 9}})
    EXPECT_LT(brightness(shot->GetPixel(x, y)), 0.7f * brightness(under->GetPixel(x, y))) << x << "," << y;
  int cream = 0;
  int samples = 0;
  for (int y = screen.height / 2 - 300; y < screen.height / 2 + 300; y += 4)
    for (int x = 240; x < 840; x += 4, ++samples) {
      const Platform::Color c = shot->GetPixel(x, y);
      cream += c.r > 0.96f && c.g > 0.9f && c.g < 0.98f && c.b > 0.8f && c.b < 0.93f;
    }
  EXPECT_GT(cream, samples / 3);
}

// The skin panel previews the theme in use: the first theme's big green watermelon in the
// middle of the screen.
void ExpectThemePreview(const std::string& path, const Screen& screen) {
  SCOPED_TRACE(path);
  const auto shot = ReadPng(path);
  ASSERT_TRUE(shot);
  int melon = 0;
  for (int y = screen.height / 2 - 700; y < screen.height / 2; y += 4)
    for (int x = 240; x < 840; x += 4) {
      const Platform::Color c = shot->GetPixel(x, y);
      melon += c.g > 0.4f && c.g > c.r + 0.15f && c.g > c.b + 0.15f;
    }
  EXPECT_GT(melon, 1000);
}

// The board as the dump lists it, by order stamp: id and place of each fruit.
struct Placed {
  std::string id;
  int order;
  double x, y;
};
std::vector<Placed> Board(const nlohmann::json& dump) {
  std::vector<Placed> board;
  for (const nlohmann::json& fruit : dump["board"])
    board.push_back({fruit["id"], fruit["order"], fruit["x"], fruit["y"]});
  std::sort(board.begin(), board.end(), [](const Placed& a, const Placed& b) { return a.order < b.order; });
  return board;
}

// Three drops at different places, each a press, a slide and a release, with the 400 ms re-arm
// between them; then the fruits settle.
const char* const kDrops =
    "press 400 1500\nmove 300 1500\nrelease\nwait 1\n"
    "press 700 1500\nmove 820 1500\nrelease\nwait 1\n"
    "press 540 1500\nmove 560 1500\nrelease\nwait 3\n";

TEST(LobbyFlow, FromStartUpToAGameAndHomeAndBackTheBoardStandsWhereItWasPaused) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.size);
    const std::string dir = TempFolder();
    // The first classic game opens with the guide's 7 s demonstration, which takes the touches.
    // The skin panel makes its row one item per frame: half a second has them all.
    const std::string script = "wait 5\n" + Shot(dir, "lobby") +                                    //
                               "click skinBtn\nwait 0.5\n" + Shot(dir, "skin") + "dump\n" +         // 0
                               "click closeBtn\nwait 0.5\n" +                                       //
                               "click settingBtn\nwait 0.5\n" + Shot(dir, "settings") + "dump\n" +  // 1
                               "click closeBtn\nwait 0.5\n" +                                       //
                               "click classicalBtn\nwait 8\n" + kDrops + Shot(dir, "battle") +      //
                               "dump\n" +                                                           // 2
                               "click pauseBtn\nwait 0.5\n" + Shot(dir, "pause") + "dump\n" +       // 3
                               "click homeBtn\nwait 1\ndump\n" +                                    // 4
                               "click classicalBtn\nwait 1\ndump\nquit\n";                          // 5
    const RunResult run = RunScript(dir, script, std::string("--seed 5 --size ") + screen.size);
    ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
    ASSERT_EQ(run.dumps.size(), 6u) << run.out;

    ExpectLobbyDrawn(dir + "/lobby.png", screen);
    EXPECT_EQ(run.dumps[0]["panels"], (nlohmann::json{"MainPanel", "SkinPanel"}));
    ExpectPanelOver(dir + "/skin.png", dir + "/lobby.png", screen);
    ExpectThemePreview(dir + "/skin.png", screen);
    EXPECT_EQ(run.dumps[1]["panels"], (nlohmann::json{"MainPanel", "SettingPanel"})) << "the skin panel closed";
    ExpectPanelOver(dir + "/settings.png", dir + "/lobby.png", screen);

    const nlohmann::json& game = run.dumps[2];
    EXPECT_EQ(game["scene"], "Game");
    EXPECT_EQ(game["state"], "Playing");
    EXPECT_EQ(game["panels"], nlohmann::json::array({"BattlePanel"}));
    EXPECT_GE(game["board"].size(), 2u) << "three drops, at most one merge";
    EXPECT_GT(game["score"].get<int>(), 0);
    ExpectBoardDrawn(dir + "/battle.png", screen, game["board"]);

    const nlohmann::json& paused = run.dumps[3];
    EXPECT_EQ(paused["runState"], "Pause");
    EXPECT_EQ(paused["panels"], (nlohmann::json{"BattlePanel", "PausePanel"}));
    ExpectPanelOver(dir + "/pause.png", dir + "/battle.png", screen);

    const nlohmann::json& home = run.dumps[4];
    EXPECT_EQ(home["scene"], "Lobby");
    EXPECT_EQ(home["panels"], nlohmann::json::array({"MainPanel"}));
    EXPECT_EQ(home["timeScale"], 1.0);

    const nlohmann::json& again = run.dumps[5];
    EXPECT_EQ(again["scene"], "Game");
    EXPECT_EQ(again["score"], game["score"]);
    const std::vector<Placed> before = Board(game);
    const std::vector<Placed> after = Board(again);
    ASSERT_EQ(after.size(), before.size()) << again["board"].dump();
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].id, before[i].id) << i;
      EXPECT_EQ(after[i].order, before[i].order) << i;
      EXPECT_NEAR(after[i].x, before[i].x, 1e-4) << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-4) << i;
    }
    EXPECT_EQ(again["waiting"], game["waiting"]) << "the waiting fruit comes back too";
  }
}

}  // namespace
