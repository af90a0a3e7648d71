// The gift wall through the runner, on a machine without the gift wall server.
#include <string>

#include "RunnerSupport.h"

namespace {

using runner::ReadFile;
using runner::RunResult;
using runner::RunScript;
using runner::TempFolder;

TEST(RunnerGiftwall, TheSettingsGiftButtonOpensTheGiftPanelWhichSaysTheListDidNotCome) {
  const std::string dir = TempFolder();
  const RunResult run = RunScript(dir,
                                  "wait 5\ndump\nclick settingBtn\nwait 0.5\nclick giftBtn\nwait 1\nscreenshot " + dir +
                                      "/gift.png\ndump\nclick closeBtn\nwait 0.5\ndump\nquit\n",
                                  "--size 1080x1920");
  ASSERT_EQ(run.exitCode, 0) << ReadFile(dir + "/stderr");
  ASSERT_EQ(run.dumps.size(), 3u) << run.out;
  const nlohmann::json offline = {{"loaded", false}, {"ids", nlohmann::json::array()}};
  EXPECT_EQ(run.dumps[0]["giftwall"], offline);
  EXPECT_EQ(run.dumps[1]["panels"], (nlohmann::json{"MainPanel", "GiftPanel"}));
  EXPECT_EQ(run.dumps[2]["panels"], (nlohmann::json{"MainPanel"})) << "closed and gone";

  const auto shot = runner::ReadPng(dir + "/gift.png");
  ASSERT_TRUE(shot);
  // The title's red ribbon sits 210 units higher than the template puts it on this 9:16 screen.
  auto red = [&](int x, int y) {
    const Platform::Color c = shot->GetPixel(x, y);
    return Platform::Color::Byte(c.r) > Platform::Color::Byte(c.g) + 60 &&
           Platform::Color::Byte(c.r) > Platform::Color::Byte(c.b) + 40;
  };
  EXPECT_TRUE(red(540, 215));
  EXPECT_FALSE(red(540, 425));
}

}  // namespace
