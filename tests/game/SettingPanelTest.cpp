// The lobby's settings panel on the headless host, with the game's real content.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Application.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/CanvasDrawer.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "SwitchTestSupport.h"

namespace {

using Names = std::vector<std::string>;

class Settings : public GameTest {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);  // the lobby, past the loading screen
  }
  SettingPanel* Show() {
    SettingPanel* shown = nullptr;
    UIMgr::Instance()->ShowPanel<SettingPanel>(
        E_UILayer::Middle, [&](SettingPanel* p) { shown = p; }, true);
    return shown;
  }
  static Names Shown() { return UIMgr::Instance()->ShownPanelNames(); }

  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
};

TEST_F(Settings, EachSwitchPressedTwiceEndsWhereItWasAndSavesEachTime) {
  SettingPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  switchtest::PressEachSwitchTwice(*panel, [this] { Frames(1); });
  EXPECT_FALSE(switchtest::PanelErrorIn(log.errors())) << "every control and asset found";
}

TEST_F(Settings, MusicOnInTheLobbyPlaysTheMenuTrack) {
  record.isMusic = false;
  SettingPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(switchtest::OffShown(*panel, "musicBtn"));
  panel->ClickBtn("musicBtn");
  Frames(5);
  Platform::AudioSource* player = MusicMgr::Instance()->MusicPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->clip()->name(), "bgm1");
  panel->ClickBtn("musicBtn");
  EXPECT_FALSE(player->isPlaying());
}

// The switches may change elsewhere (the pause panel) between two openings.
TEST_F(Settings, EveryOpeningShowsTheSwitchesAsTheRecordHasThem) {
  struct Case {
    bool music, sound, shake;
  };
  SettingPanel* panel = nullptr;
  for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(std::to_string(c.music) + std::to_string(c.sound) + std::to_string(c.shake));
    record.isMusic = c.music;
    record.isSound = c.sound;
    record.isShake = c.shake;
    SettingPanel* shown = Show();
    ASSERT_NE(shown, nullptr);
    if (panel) {
      EXPECT_EQ(shown, panel) << "hidden, not destroyed: the same object again";
    }
    panel = shown;
    EXPECT_EQ(switchtest::OffShown(*panel, "musicBtn"), !c.music);
    EXPECT_EQ(switchtest::OffShown(*panel, "soundBtn"), !c.sound);
    EXPECT_EQ(switchtest::OffShown(*panel, "shakeBtn"), !c.shake);
    panel->ClickBtn("closeBtn");
    EXPECT_EQ(Shown(), (Names{"MainPanel"}));
  }
}

TEST_F(Settings, TheGiftButtonClosesThePanelAndSaysTheGiftWallIsNotThere) {
  SettingPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Shown(), (Names{"MainPanel", "SettingPanel"}));
  panel->ClickBtn("giftBtn");
  Frames(2);
  EXPECT_EQ(Shown(), (Names{"MainPanel"}));
  EXPECT_TRUE(log.Contains(SettingPanel::kNoGiftWall));
  EXPECT_FALSE(switchtest::PanelErrorIn(log.errors())) << "every control and asset found";
}

TEST_F(Settings, OtherButtonNamesChangeNothing) {
  SettingPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  const PlayerGeneralData before = record;
  panel->ClickBtn("Icon");
  panel->ClickBtn("continueBtn");
  EXPECT_EQ(Shown(), (Names{"MainPanel", "SettingPanel"}));
  EXPECT_EQ(record.isMusic, before.isMusic);
  EXPECT_EQ(record.isSound, before.isSound);
  EXPECT_EQ(record.isShake, before.isShake);
}

// The panel drawn on a tall and on a reference-sized phone: the frame's cream in the middle,
// the three round switch buttons in a row, and the dimmed lobby around.
TEST_F(Settings, ThePanelIsDrawnCentredOnTallAndReferencePhones) {
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1080, 2340}, {1080, 1920}}) {
    SCOPED_TRACE(height);
    Platform::Application::SetScreenSize(width, height);
    record.isSound = false;
    ASSERT_NE(Show(), nullptr);
    Frames(2);
    Platform::SoftwareRenderer renderer(width, height);
    renderer.Clear(Platform::Color::Hex(0x000000));
    Platform::CanvasDrawer::DrawAll(renderer);
    renderer.Present();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    renderer.ReadPixels(rgba, w, h);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    if (const char* dir = std::getenv("FRUITSTACK_SHOTS"))
      renderer.SavePng(std::string(dir) + "/settings_" + std::to_string(height) + ".png");
    const auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
    const int cx = width / 2, cy = height / 2;
    // Cream between the switches and the gift button.
    const uint8_t* cream = at(cx, cy + 80);
    EXPECT_GT(cream[0], 240);
    EXPECT_GT(cream[1], 225);
    EXPECT_GT(cream[2], 200);
    // Music blue on the left, sound green in the middle, vibration orange on the right.
    const uint8_t* music = at(cx - 230 - 60, cy - 200);
    EXPECT_GT(music[2], music[0] + 60) << "blue";
    const uint8_t* sound = at(cx - 60, cy - 200);
    EXPECT_GT(sound[1], sound[0] + 40) << "green";
    const uint8_t* shake = at(cx + 230 - 60, cy - 200);
    EXPECT_GT(shake[0], shake[2] + 80) << "orange";
    // The red slash of the sound's "off" crosses its button.
    int red = 0;
    for (int y = cy - 260; y < cy - 140; ++y)
      for (int x = cx - 60; x < cx + 60; ++x) red += at(x, y)[0] > 180 && at(x, y)[1] < 90 && at(x, y)[2] < 90;
    EXPECT_GT(red, 100) << "sound is off";
    // The lobby is dimmed at the corners, not covered.
    const uint8_t* corner = at(10, height - 10);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 200);
    UIMgr::Instance()->HidePanel<SettingPanel>();
  }
}

}  // namespace
