// The skin panel as the runner draws it from the lobby's skin button, on a tall phone and on one
// of the reference size: the theme preview, the row with the theme in use framed, the scenes
// tab, and the close.
#include <string>
#include <vector>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

struct Box {
  int left, top, right, bottom;
};

// Pixels of `box` (every other one each way) for which `test` holds.
template <class Test>
int CountIn(const Platform::Texture& shot, Box box, Test test) {
  int count = 0;
  for (int y = box.top; y < box.bottom; y += 2)
    for (int x = box.left; x < box.right; x += 2) {
      const Platform::Color c = shot.GetPixel(x, y);
      count += test(Platform::Color::Byte(c.r), Platform::Color::Byte(c.g), Platform::Color::Byte(c.b));
    }
  return count;
}

bool Green(int r, int g, int b) { return g > r + 40 && g > b + 40; }
bool Gold(int r, int g, int b) { return r > 200 && g > 150 && b < 110; }

TEST(RunnerSkinPanel, TheSkinButtonShowsThemesAndScenesOverTheDimmedLobby) {
  struct Case {
    int width, height;
    // Where the preview's middle and the row's middle fall on this screen.
    int previewY, rowY;
  };
  for (const Case& c : {Case{1080, 2340, 844, 1820}, Case{1080, 1920, 650, 1570}}) {
    SCOPED_TRACE(c.height);
    const std::string dir = TempFolder();
    const RunResult run = RunScript(dir,
                                    "wait 5\nclick skinBtn\nwait 0.5\nscreenshot " + dir +
                                        "/themes.png\ndump\nclick bggroundBtn\nframes 2\nscreenshot " + dir +
                                        "/scenes.png\nclick closeBtn\nframes 2\ndump\nquit\n",
                                    "--size " + std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
    ASSERT_EQ(run.dumps.size(), 2u) << run.out;
    EXPECT_EQ(run.dumps[0]["panels"], (nlohmann::json{"MainPanel", "SkinPanel"}));
    EXPECT_EQ(run.dumps[1]["panels"], (nlohmann::json{"MainPanel"})) << "closed";

    const auto themes = runner::ReadPng(dir + "/themes.png");
    const auto scenes = runner::ReadPng(dir + "/scenes.png");
    ASSERT_TRUE(themes && scenes);
    ASSERT_EQ(themes->width(), c.width);
    ASSERT_EQ(themes->height(), c.height);
    // The lobby is dimmed at the edges; the panel is cream inside.
    const Platform::Color corner = themes->GetPixel(8, 8);
    EXPECT_LT(Platform::Color::Byte(corner.r) + Platform::Color::Byte(corner.g) + Platform::Color::Byte(corner.b),
              3 * 120);
    EXPECT_TRUE(runner::PixelIs(*themes, 120, c.previewY, 0xfff4e1, 12));

    // The first theme's big watermelon in the preview; a scene has almost no such green.
    const Box preview{c.width / 2 - 200, c.previewY - 200, c.width / 2 + 200, c.previewY + 200};
    EXPECT_GT(CountIn(*themes, preview, Green), 3000);
    EXPECT_LT(CountIn(*scenes, preview, Green), 300);
    // The item in use, first in the row, wears the gold frame on both tabs.
    const Box first{30, c.rowY - 240, 420, c.rowY + 240};
    EXPECT_GT(CountIn(*themes, first, Gold), 300);
    EXPECT_GT(CountIn(*scenes, first, Gold), 300);
  }
}

}  // namespace
