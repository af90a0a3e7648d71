// The pause panel over a classic game on the headless host, through the real panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/Input.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/Image.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/Music/MusicMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "Scripts/Game/UI/PausePanel.h"
#include "SwitchTestSupport.h"

namespace {

using Names = std::vector<std::string>;
using Platform::Input;
using Platform::PointerEvent;

// Drives the real game with simulated touches and button clicks, then reads back the time scale,
// run state, shown panels, music and saved record. The fixture boots the game, waits out the
// loading screen and enters a classic battle; the tests drop fruit, open the pause panel through
// the battle panel's own button and click what it offers. Game time stands at 0 while the panel is
// open, so frames run then may move the panel and the music but not the board. The record is a
// reference to the game's own data, so a test's write reaches the panels directly.
class PauseMenu : public GameTest {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);  // past the loading screen
    GameDataMgr::Instance()->gamemode = GameDataMgr::kClassic;
    // A returning player: no guide over the board.
    record.isLoadGuide = true;
    WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
    Frames(10);
    UIMgr::Instance()->GetPanel<BattlePanel>([this](BattlePanel* p) { battle = p; });
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use battle without
    // a null check.
    ASSERT_NE(battle, nullptr);
  }

  void Drop() {
    const Platform::Vector2 field{Platform::Application::screenWidth() / 2.0f,
                                  Platform::Application::screenHeight() / 2.0f};
    // The press and the release are queued with a frame between them, so the game sees a held
    // touch first and its end one frame later. The half second after that gives the fruit time to
    // fall before the next call.
    Input::QueuePointer(PointerEvent::Type::Down, field);
    Frames(1);
    Input::QueuePointer(PointerEvent::Type::Up, field);
    Frames(1);
    Seconds(0.5);
  }

  // The play field's pause button, then the frames until the panel has loaded.
  PausePanel* Pause() {
    battle->ClickBtn("pauseBtn");
    PausePanel* pause = nullptr;
    // At least one frame has run when the panel is returned, and its opening animation may already
    // have moved. After 10 frames without a panel the result is null, which callers must assert
    // on.
    for (int frame = 0; frame < 10 && !pause; ++frame) {
      Frames(1);
      UIMgr::Instance()->GetPanel<PausePanel>([&](PausePanel* p) { pause = p; });
    }
    return pause;
  }

  static float Scale(const PausePanel* pause) { return pause->bg->localScale().x; }
  static float Alpha(const PausePanel* pause) { return pause->bgImg->alpha(); }
  static Names Shown() { return UIMgr::Instance()->ShownPanelNames(); }

  BattlePanel* battle = nullptr;
  BattleMgr& mgr = *BattleMgr::Instance();
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
};

TEST_F(PauseMenu, ThePauseButtonStopsTheGameAndOpensThePanelOverIt) {
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Pause);
  EXPECT_EQ(Shown(), (Names{"BattlePanel", "PausePanel"}));
  EXPECT_EQ(pause->transform()->parent(), UIMgr::Instance()->GetLayerFather(E_UILayer::Middle));
  for (const char* name : {"musicBtn", "soundBtn", "shakeBtn", "continueBtn", "newgameBtn", "homeBtn"})
    EXPECT_NE(pause->GetControl<Platform::Button>(name), nullptr) << name;
  EXPECT_FALSE(switchtest::PanelErrorIn(log.errors())) << "every control and asset found";
}

// Time stands at 0 while the panel is up: the frame and the backdrop move on real time only.
TEST_F(PauseMenu, EveryOpeningPopsTheFrameAndFadesTheBackdropInFromClosed) {
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);
  // The second pass covers a panel that was hidden and shown again, whose scale and alpha must
  // restart from closed instead of keeping the end values of the first pass.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_EQ(Platform::Time::timeScale(), 0.0f);
    // These are upper bounds, not exact values, because Pause has already run a frame or more of
    // the animation.
    EXPECT_LT(Scale(pause), 0.9f) << "starts near the closed scale";
    EXPECT_LT(Alpha(pause), 0.5f);
    float peak = 0;
    for (int frame = 1; frame <= 18; ++frame) {  // 0.3 s
      Frames(1);
      // The overshoot is a passing state that the final scale of 1 cannot show, so the largest
      // scale of the 18 frames is kept. The 1.01 limit below keeps rounding around 1 from counting
      // as an overshoot.
      peak = std::max(peak, Scale(pause));
      if (frame == 6) {
        EXPECT_FLOAT_EQ(Alpha(pause), PausePanel::kBackdropAlpha) << "faded in after 0.1 s";
      }
    }
    EXPECT_GT(peak, 1.01f) << "overshoots on the way";
    EXPECT_FLOAT_EQ(Scale(pause), 1.0f);
    EXPECT_FLOAT_EQ(pause->bg->localScale().y, 1.0f);

    // No frame runs between this click and the two checks after it, so closing has to set scale
    // and alpha directly, without an animation.
    pause->ClickBtn("continueBtn");
    EXPECT_FLOAT_EQ(Scale(pause), PausePanel::kClosedScale) << "closed at once";
    EXPECT_EQ(Alpha(pause), 0.0f);
    Frames(5);
    // This also reopens the panel for the next pass, which expects time to be stopped when it
    // starts.
    ASSERT_EQ(Pause(), pause) << "the same panel again";
  }
}

TEST_F(PauseMenu, EachSwitchPressedTwiceEndsWhereItWasAndSavesEachTime) {
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);
  for (const auto& s : switchtest::Switches()) EXPECT_FALSE(switchtest::OffShown(*pause, s.button)) << s.button;
  switchtest::PressEachSwitchTwice(*pause, [this] { Frames(1); });
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Pause) << "a switch does not resume the game";
}

TEST_F(PauseMenu, TheOffOverlaysFollowTheRecordOnEveryOpening) {
  // The record is changed before the panel is first opened, so the overlay must come from the
  // record and not from a press on the switch.
  record.isSound = false;
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(switchtest::OffShown(*pause, "musicBtn"));
  EXPECT_TRUE(switchtest::OffShown(*pause, "soundBtn"));
  EXPECT_FALSE(switchtest::OffShown(*pause, "shakeBtn"));
  pause->ClickBtn("continueBtn");
  // Sound goes from off to on and shake from on to off while the panel is hidden. The reopened
  // panel is the same object, so it has to read the record again and correct its overlays in both
  // directions.
  record.isSound = true;
  record.isShake = false;
  ASSERT_EQ(Pause(), pause);
  EXPECT_FALSE(switchtest::OffShown(*pause, "soundBtn"));
  EXPECT_TRUE(switchtest::OffShown(*pause, "shakeBtn"));
}

TEST_F(PauseMenu, MusicOffStopsTheGameMusicAndOnPlaysTheMenuTrack) {
  Frames(5);
  Platform::AudioSource* player = MusicMgr::Instance()->MusicPlayer();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->isPlaying());
  ASSERT_EQ(player->clip()->name(), "jiubgying");
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);

  pause->ClickBtn("musicBtn");
  EXPECT_FALSE(player->isPlaying());
  // The extra frames catch music that would start again a little after the click.
  Frames(5);
  EXPECT_FALSE(player->isPlaying());
  pause->ClickBtn("musicBtn");
  Frames(5);
  // The same source must be used again with another clip: the game's track was \"jiubgying\", and
  // switching music back on gives \"bgm1\".
  ASSERT_EQ(MusicMgr::Instance()->MusicPlayer(), player);
  EXPECT_TRUE(player->isPlaying()) << "plays while the game stands still";
  EXPECT_EQ(player->clip()->name(), "bgm1");
  EXPECT_TRUE(player->loop());
}

TEST_F(PauseMenu, ContinueRunsTheGameAgainWhereItStood) {
  Drop();
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);
  const FruitItem* fruit = battle->FruitList().front();
  // The position is copied after the pause has begun, so ten frames later an exact match of y is
  // fair: with game time at 0 the fruit must not fall at all.
  const Platform::Vector3 at = fruit->position();
  Frames(10);
  EXPECT_EQ(fruit->position().y, at.y) << "frozen while paused";
  pause->ClickBtn("continueBtn");
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Play);
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing);
  // The two queries differ for a hidden panel: ShownPanelNames leaves it out, while IsPanelShow
  // stays true as long as the UI manager keeps it.
  EXPECT_EQ(Shown(), (Names{"BattlePanel"}));
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<PausePanel>()) << "hidden, kept";
  EXPECT_EQ(battle->FruitList().size(), 1u);
}

TEST_F(PauseMenu, NewGameStartsAnEmptyBoardAtZero) {
  Drop();
  Drop();
  // Without points on the board the later check for a score of 0 would prove nothing.
  ASSERT_GT(mgr.CurScore, 0);
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);
  pause->ClickBtn("newgameBtn");
  Frames(2);
  EXPECT_EQ(mgr.CurScore, 0);
  EXPECT_EQ(record.curGameScore, 0);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Play);
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing);
  // The fruit waiting to be dropped is not part of FruitList, so an empty list and a non-null
  // CurFruit belong together on a fresh board.
  EXPECT_TRUE(battle->FruitList().empty());
  EXPECT_NE(battle->CurFruit(), nullptr) << "a new fruit waits";
  EXPECT_EQ(Shown(), (Names{"BattlePanel"}));
}

TEST_F(PauseMenu, HomeSavesTheBoardFirstAndTheSameModeRebuildsItAsItStoodAtThePause) {
  for (int drop = 0; drop < 3; ++drop) Drop();
  Seconds(1);
  PausePanel* pause = Pause();
  ASSERT_NE(pause, nullptr);
  struct Fruit {
    E_FruitId id;
    int order;
    Platform::Vector3 position;
    float rotation;
  };
  // Values are copied instead of pointers, since going home takes the fruits off the board before
  // the comparison at the end.
  std::vector<Fruit> atPause;
  for (const FruitItem* fruit : battle->FruitList())
    atPause.push_back({fruit->CurFruitId, fruit->Order, fruit->position(), fruit->rotation()});
  ASSERT_EQ(atPause.size(), 3u);
  ASSERT_NE(battle->CurFruit(), nullptr);
  const E_FruitId waiting = battle->CurFruit()->CurFruitId;
  const int score = mgr.CurScore;
  Frames(30);  // the board stands still under the panel

  struct AtGameEnd {
    bool heard = false;
    std::string scene;
    size_t savedFruits = 0;
    // Starts at -1 so that a listener that was never called cannot pass for a paused (0) or
    // running (1) game.
    float timeScale = -1;
  } atEnd;
  // The listener runs inside the home click and records what holds at that moment: scene, saved
  // board and time scale. Checks made after the click would already see time running again.
  EventCenter::Instance()->AddEventListener(E_EventType::E_GameEnd, Callback<>::Bind(this, [&] {
                                              atEnd = {true, Platform::SceneManager::activeSceneName(),
                                                       record.fruitForceStates.size(), Platform::Time::timeScale()};
                                            }));
  pause->ClickBtn("homeBtn");
  EXPECT_TRUE(atEnd.heard);
  EXPECT_EQ(atEnd.scene, "Game") << "saved before the scene changes";
  EXPECT_EQ(atEnd.savedFruits, 3u) << "the board was saved while its fruits existed";
  EXPECT_EQ(atEnd.timeScale, 0.0f) << "the game was still paused";
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << "time runs before the lobby loads";
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Play);
  EXPECT_EQ(switchtest::Stored().fruitForceStates.size(), 3u) << "the board reached the store";
  Frames(10);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Lobby");
  EXPECT_EQ(Shown(), (Names{"MainPanel"}));

  // The board as the next battle rebuilds it, before anything moves.
  std::vector<Fruit> rebuilt;
  // The snapshot is taken when the battle reports Playing, because physics in the remaining frames
  // could shift the fruits. A second report would append the board again and fail the size check
  // below.
  EventCenter::Instance()->AddEventListener(
      E_EventType::E_GameState_Playing, Callback<>::Bind(this, [&] {
        for (const FruitItem* fruit : battle->FruitList())
          rebuilt.push_back({fruit->CurFruitId, fruit->Order, fruit->position(), fruit->rotation()});
      }));
  GameDataMgr::Instance()->gamemode = GameDataMgr::kClassic;
  WatermelonSceneMgr::Instance()->LoadScene(E_WatermelonScene::Game);
  Frames(10);
  ASSERT_EQ(rebuilt.size(), atPause.size());
  for (size_t i = 0; i < rebuilt.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rebuilt[i].id, atPause[i].id);
    EXPECT_EQ(rebuilt[i].order, atPause[i].order);
    // Positions and angles are compared with a small tolerance, while id and order must match
    // exactly, index by index, so the list order has to survive the save too.
    EXPECT_NEAR(rebuilt[i].position.x, atPause[i].position.x, 1e-4);
    EXPECT_NEAR(rebuilt[i].position.y, atPause[i].position.y, 1e-4);
    EXPECT_NEAR(rebuilt[i].rotation, atPause[i].rotation, 1e-3);
  }
  EXPECT_EQ(battle->FruitList().size(), atPause.size());
  ASSERT_NE(battle->CurFruit(), nullptr);
  EXPECT_EQ(battle->CurFruit()->CurFruitId, waiting);
  EXPECT_EQ(mgr.CurScore, score);
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing);
}

}  // namespace
