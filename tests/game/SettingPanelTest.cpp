// The lobby's settings panel on the headless host, with the game's real content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "SwitchTestSupport.h"

namespace {

using Names = std::vector<std::string>;

// Opens the settings panel over the lobby and checks that its switches, the player record and the
// music player agree. SetUp boots the game and waits for the lobby, then a test opens the panel
// and drives it by control name through ClickBtn. State is shared through the one game record, so
// a test that needs a given switch position writes the record first and opens the panel
// afterwards. Results are read from the record, from the off marks and from the names of the shown
// panels.
class Settings : public GameTest {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);  // the lobby, past the loading screen
  }
  SettingPanel* Show() {
    SettingPanel* shown = nullptr;
    // The callback fills the local before ShowPanel returns, with no frame run in between; the
    // tests count on that when they check the pointer at once.
    UIMgr::Instance()->ShowPanel<SettingPanel>(
        E_UILayer::Middle, [&](SettingPanel* p) { shown = p; }, true);
    return shown;
  }
  static Names Shown() { return UIMgr::Instance()->ShownPanelNames(); }

  // A reference into the manager's own data, so writing it changes what the panel reads, and a
  // press on the panel shows up here.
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
  // Starting is given five frames, but the second press must stop the player at once, with no
  // frame in between.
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
  // The second case, for example, must show music and shake as off and sound as on.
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

TEST_F(Settings, TheGiftButtonClosesThePanelAndOpensTheGiftWall) {
  SettingPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Shown(), (Names{"MainPanel", "SettingPanel"}));
  panel->ClickBtn("giftBtn");
  Frames(2);
  EXPECT_EQ(Shown(), (Names{"MainPanel", "GiftPanel"}));
  EXPECT_FALSE(switchtest::PanelErrorIn(log.errors())) << "every control and asset found";
}

TEST_F(Settings, OtherButtonNamesChangeNothing) {
  SettingPanel* panel = Show();
  ASSERT_NE(panel, nullptr);
  // A real copy, unlike `record`, so that the later comparison sees changes.
  const PlayerGeneralData before = record;
  panel->ClickBtn("Icon");
  panel->ClickBtn("continueBtn");
  EXPECT_EQ(Shown(), (Names{"MainPanel", "SettingPanel"}));
  EXPECT_EQ(record.isMusic, before.isMusic);
  EXPECT_EQ(record.isSound, before.isSound);
  EXPECT_EQ(record.isShake, before.isShake);
}

}  // namespace
