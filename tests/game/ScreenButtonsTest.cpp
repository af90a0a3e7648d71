// The buttons that change the screen, pressed as a hurried finger does: on two frames in a row,
// in the frame after a loss, or through the watermelon celebration. The real game on the headless
// host, the finger through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleFieldSupport.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/Button.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "Scripts/Game/UI/MainPanel.h"
#include "Scripts/Game/UI/PausePanel.h"
#include "Scripts/Game/UI/SettingPanel.h"
#include "Scripts/Game/UI/SkinPanel.h"
#include "Scripts/Game/UI/WatermelonPanel.h"

namespace {

using Names = std::vector<std::string>;

class ScreenButtons : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);  // past the loading screen
    // A returning player: no guide over the board.
    record.isLoadGuide = true;
  }

  template <class P>
  static P* Shown() {
    P* found = nullptr;
    UIMgr::Instance()->GetPanel<P>([&](P* p) { found = p; });
    return found;
  }
  // The named button of a panel that is up, after the frames its first load takes.
  template <class P>
  Platform::Button& ButtonOf(const std::string& name) {
    for (int frame = 0; frame < 5 && !Shown<P>(); ++frame) Frames(1);
    P* shown = Shown<P>();
    EXPECT_NE(shown, nullptr) << name;
    Platform::Button* button = shown ? shown->template GetControl<Platform::Button>(name) : nullptr;
    EXPECT_NE(button, nullptr) << name;
    return *button;
  }
  void EnterThroughTheLobby(const std::string& modeButton) {
    Tap(ButtonOf<MainPanel>(modeButton));
    Frames(10);
    panel = Shown<BattlePanel>();
    ASSERT_NE(panel, nullptr);
  }
  // Whether one merge's points reach the score once: the play field listens once.
  bool AScoreCountsOnce() {
    const int before = Score();
    EventCenter::Instance()->EventTrigger(E_EventType::E_AddScore, 10);
    return Score() - before == 10;
  }
  int Lines(const std::string& text) const {
    const auto all = log.lines();
    return static_cast<int>(std::count(all.begin(), all.end(), text));
  }
  // Fruits under the play field, the waiting one included.
  size_t FruitsOnTheField() const {
    std::vector<FruitItem*> fruits;
    panel->fruitParent->gameObject()->GetComponentsInChildren(fruits);
    return fruits.size();
  }
  // The waiting fruit, once popped in, made one of `id` and dropped; then the next is waited for.
  void DropAs(E_FruitId id) {
    FruitItem* waiting = panel->CurFruit();
    ASSERT_NE(waiting, nullptr);
    Seconds(0.25);
    waiting->Init(id);
    Drop();
    Seconds(1.5);
  }
  // Watermelons (which never merge) dropped on one spot until the column they make has stood
  // across the fail line long enough; returns in the frame of the loss.
  void StackToALoss() {
    int waited = 0;
    for (int frame = 0; frame < 1200 && mgr.CurState() == E_GameState::Playing; ++frame) {
      FruitItem* waiting = panel->CurFruit();
      if (waiting && ++waited > 15) {  // its pop-in is over
        waited = 0;
        waiting->Init(E_FruitId::Fruit_11);
        Platform::Input::QueuePointer(Platform::PointerEvent::Type::Down, Field());
        Platform::Input::QueuePointer(Platform::PointerEvent::Type::Up, Field());
      }
      Frames(1);
    }
    ASSERT_EQ(mgr.CurState(), E_GameState::Lose);
  }
  static Names ShownNames() { return UIMgr::Instance()->ShownPanelNames(); }

  BattleMgr& mgr = *BattleMgr::Instance();
  GameDataMgr& data = *GameDataMgr::Instance();
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
};

// Whoever asks, one scene change runs at a time; the next may start once the scene is entered.
TEST_F(ScreenButtons, TheSceneMachineRefusesAChangeWhileOneLoads) {
  WatermelonSceneMgr& scenes = *WatermelonSceneMgr::Instance();
  scenes.LoadScene(E_WatermelonScene::Game);
  EXPECT_TRUE(scenes.IsLoading());
  scenes.LoadScene(E_WatermelonScene::Lobby);
  Frames(1);
  scenes.LoadScene(E_WatermelonScene::Game);
  EXPECT_EQ(Lines("LoadScene Lobby refused: the Game Scene is still loading"), 1);
  EXPECT_EQ(Lines("LoadScene Game refused: the Game Scene is still loading"), 1);
  Frames(10);
  EXPECT_FALSE(scenes.IsLoading());
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Game");
  EXPECT_EQ(scenes.CurScene(), E_WatermelonScene::Game);
  EXPECT_EQ(scenes.LastScene, E_WatermelonScene::Lobby);
  EXPECT_EQ(Lines("Exit Lobby Scene"), 1);
  EXPECT_EQ(Lines("Exit Game Scene"), 0);
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing);

  scenes.LoadScene(E_WatermelonScene::Lobby);
  Frames(10);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Lobby");
  EXPECT_EQ(ShownNames(), (Names{"MainPanel"}));
}

// The lobby stays up while the game loads, so its buttons can be pressed again.
struct SecondPress {
  const char* first;
  const char* second;
  int mode;
};

class ModeButtonTwice : public ScreenButtons, public ::testing::WithParamInterface<SecondPress> {};

TEST_P(ModeButtonTwice, StartsOneGame) {
  const SecondPress press = GetParam();
  Platform::Button& first = ButtonOf<MainPanel>(press.first);
  Platform::Button& second = ButtonOf<MainPanel>(press.second);
  Tap(first);
  Tap(second);
  Frames(10);
  panel = Shown<BattlePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Game");
  EXPECT_EQ(Lines("Exit Lobby Scene"), 1);
  EXPECT_EQ(Lines("Exit Game Scene"), 0) << "no game left that was never entered";
  EXPECT_EQ(Lines(std::string(press.second) + " refused: the Game Scene is still loading"), 1);
  EXPECT_EQ(data.loginnum, 1) << "one game started, one interstitial asked for";
  EXPECT_EQ(data.gamemode, press.mode) << "the first press chose the mode";
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing);
  EXPECT_EQ(ShownNames(), (Names{"BattlePanel"}));
  EXPECT_EQ(FruitsOnTheField(), 1u) << "one fruit waits and no spare one";
  EXPECT_TRUE(AScoreCountsOnce());
}

TEST_P(ModeButtonTwice, AMergeScoresOnceAndTheBestSavedIsTheRealScore) {
  const SecondPress press = GetParam();
  Tap(ButtonOf<MainPanel>(press.first));
  Tap(ButtonOf<MainPanel>(press.second));
  Frames(10);
  panel = Shown<BattlePanel>();
  ASSERT_NE(panel, nullptr);
  DropAs(E_FruitId::Fruit_1);
  DropAs(E_FruitId::Fruit_1);
  ASSERT_EQ(panel->FruitList().size(), 1u) << "the two merged";
  const int score = 2 * ConstValue::FruitScore.at(E_FruitId::Fruit_1) + ConstValue::FruitScore.at(E_FruitId::Fruit_2);
  EXPECT_EQ(Score(), score);
  Home();
  EXPECT_EQ(record.bestscore, score);
  EXPECT_EQ(Lines("Exit Game Scene"), 1);
  EXPECT_EQ(ShownNames(), (Names{"MainPanel"}));
}

INSTANTIATE_TEST_SUITE_P(Lobby, ModeButtonTwice,
                         ::testing::Values(SecondPress{"classicalBtn", "classicalBtn", 0},
                                           SecondPress{"challengeBtn", "challengeBtn", 1},
                                           SecondPress{"classicalBtn", "challengeBtn", 0},
                                           SecondPress{"challengeBtn", "classicalBtn", 1}));

class LobbyOpenerAfterAModeButton : public ScreenButtons, public ::testing::WithParamInterface<const char*> {};

TEST_P(LobbyOpenerAfterAModeButton, OpensNothingOverTheBattle) {
  const std::string opener = GetParam();
  Platform::Button& classic = ButtonOf<MainPanel>("classicalBtn");
  Platform::Button& button = ButtonOf<MainPanel>(opener);
  Tap(classic);
  Tap(button);
  Frames(10);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Game");
  EXPECT_EQ(ShownNames(), (Names{"BattlePanel"}));
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<SkinPanel>());
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<SettingPanel>());
  EXPECT_EQ(Lines(opener + " refused: the Game Scene is still loading"), 1);
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyOpenerAfterAModeButton, ::testing::Values("skinBtn", "settingBtn"));

// Home hides the pause menu at once; the play field under it stays until the lobby is in.
class AfterHome : public ScreenButtons, public ::testing::WithParamInterface<const char*> {};

TEST_P(AfterHome, APressTheNextFrameLeavesForTheLobbyOnce) {
  const std::string next = GetParam();
  EnterThroughTheLobby("classicalBtn");
  Drop();
  Seconds(0.5);
  const int props = record.shakepropnum;
  Tap(ButtonOf<BattlePanel>("pauseBtn"));
  Platform::Button& home = ButtonOf<PausePanel>("homeBtn");
  const Platform::Vector2 nextAt = next == "homeBtn" ? ScreenPointOf(home) : ScreenPointOf(ButtonOf<BattlePanel>(next));
  Frames(20);  // the menu has popped in
  Tap(home);
  Tap(nextAt);
  Frames(10);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Lobby");
  EXPECT_EQ(ShownNames(), (Names{"MainPanel"})) << "no menu over the lobby";
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Play);
  EXPECT_EQ(Lines("Exit Game Scene"), 1);
  EXPECT_EQ(record.shakepropnum, props);
  EXPECT_EQ(record.fruitForceStates.size(), 1u) << "the board saved once, as it stood";
}

INSTANTIATE_TEST_SUITE_P(Battle, AfterHome, ::testing::Values("homeBtn", "pauseBtn", "adBtn"));

// Both take the menu away at once and start a fresh board; the second press reaches the field.
class FreshBoardTwice : public ScreenButtons, public ::testing::WithParamInterface<bool> {};

TEST_P(FreshBoardTwice, StartsOneFreshBoard) {
  const bool afterALoss = GetParam();
  EnterThroughTheLobby("classicalBtn");
  Drop();
  Seconds(0.5);
  int restarts = 0;
  EventCenter::Instance()->AddEventListener(E_EventType::E_Restart, Callback<>::Bind(this, [&] { ++restarts; }));
  Platform::Button* button = nullptr;
  if (afterALoss) {
    mgr.ChangeGameState(E_GameState::Lose);
    button = &ButtonOf<FailPanel>("restartBtn");
  } else {
    Tap(ButtonOf<BattlePanel>("pauseBtn"));
    button = &ButtonOf<PausePanel>("newgameBtn");
  }
  Frames(20);
  const Platform::Vector2 at = ScreenPointOf(*button);
  Tap(at);
  Tap(at);
  Seconds(1);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(ShownNames(), (Names{"BattlePanel"}));
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  // The second press falls on the fresh board, where it may drop the board's first fruit.
  const std::vector<FruitItem*> board = panel->FruitList();
  ASSERT_LE(board.size(), 1u) << "the old board is gone";
  EXPECT_EQ(Score(), board.empty() ? 0 : ConstValue::FruitScore.at(board.front()->CurFruitId));
  EXPECT_NE(panel->CurFruit(), nullptr);
  EXPECT_TRUE(AScoreCountsOnce());
}

INSTANTIATE_TEST_SUITE_P(Battle, FreshBoardTwice, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "FailPanelRestart" : "PauseNewGame"; });

TEST_F(ScreenButtons, ThePlayFieldShownAgainWhileShownListensOnce) {
  EnterThroughTheLobby("classicalBtn");
  UIMgr::Instance()->ShowPanel<BattlePanel>(E_UILayer::Middle, nullptr, true);
  EXPECT_TRUE(AScoreCountsOnce());
  UIMgr::Instance()->HidePanel<BattlePanel>(false);
  const int score = Score();
  EventCenter::Instance()->EventTrigger(E_EventType::E_AddScore, 10);
  EXPECT_EQ(Score(), score) << "hidden, it hears nothing";
  UIMgr::Instance()->ShowPanel<BattlePanel>(E_UILayer::Middle, nullptr, true);
  EXPECT_TRUE(AScoreCountsOnce());
}

// The fail panel loads over the next frame; until then the play field's buttons are uncovered.
class AfterALoss : public ScreenButtons, public ::testing::WithParamInterface<const char*> {};

TEST_P(AfterALoss, AFieldButtonPressedTheNextFrameDoesNothing) {
  const std::string button = GetParam();
  EnterThroughTheLobby("classicalBtn");
  const int props = record.shakepropnum;
  ASSERT_GT(props, 0);
  const Platform::Vector2 at = ScreenPointOf(ButtonOf<BattlePanel>(button));
  StackToALoss();
  const std::vector<FruitItem*> lost = panel->FruitList();
  Tap(at);
  Frames(5);
  EXPECT_EQ(ShownNames(), (Names{"BattlePanel", "FailPanel"})) << "no pause menu over the loss";
  EXPECT_EQ(mgr.CurState(), E_GameState::Lose);
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Pause);
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "the lost board stays frozen";
  EXPECT_EQ(record.shakepropnum, props);
  EXPECT_FALSE(panel->IsUsingProp());
  EXPECT_EQ(panel->FruitList(), lost);
  EXPECT_EQ(Lines(button + " refused: the battle is Lose, Pause"), 1);
}

INSTANTIATE_TEST_SUITE_P(Battle, AfterALoss, ::testing::Values("pauseBtn", "adBtn"));

// The pause menu loads over the next frame too; the paused board takes no shake meanwhile.
TEST_F(ScreenButtons, TheShakeButtonDoesNothingTheFrameAfterThePause) {
  EnterThroughTheLobby("classicalBtn");
  const int props = record.shakepropnum;
  const Platform::Vector2 shake = ScreenPointOf(ButtonOf<BattlePanel>("adBtn"));
  Tap(ButtonOf<BattlePanel>("pauseBtn"));
  Tap(shake);
  Frames(5);
  EXPECT_EQ(ShownNames(), (Names{"BattlePanel", "PausePanel"}));
  EXPECT_EQ(record.shakepropnum, props);
  EXPECT_FALSE(panel->IsUsingProp());
  EXPECT_EQ(Lines("adBtn refused: the battle is Playing, Pause"), 1);
}

// However a pause menu came up over a lost game, its home does not keep the lost board to replay.
TEST_F(ScreenButtons, HomeFromALostGameKeepsNoBoardAndTheNextGameStartsFresh) {
  EnterThroughTheLobby("classicalBtn");
  StackToALoss();
  const int lostScore = Score();
  Frames(5);
  // Continue first, as the hurried player did: time runs again over the lost board.
  UIMgr::Instance()->ShowPanel<PausePanel>(E_UILayer::Middle);
  Tap(ButtonOf<PausePanel>("continueBtn"));
  Frames(5);
  UIMgr::Instance()->ShowPanel<PausePanel>(E_UILayer::Middle);
  Frames(20);
  Tap(ButtonOf<PausePanel>("homeBtn"));
  Frames(10);
  EXPECT_EQ(ShownNames(), (Names{"MainPanel"})) << "the fail panel went with the game";
  EXPECT_TRUE(record.fruitForceStates.empty()) << "no lost board saved";
  EXPECT_EQ(record.normalGameScore, 0);
  EXPECT_EQ(record.bestscore, lostScore);

  EnterThroughTheLobby("classicalBtn");
  EXPECT_TRUE(panel->FruitList().empty());
  Seconds(2);
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing) << "no loss replayed";
}

// A lost game with its fail panel up; the continues it gets are counted.
class ContinueVideo : public ScreenButtons {
 protected:
  void SetUp() override {
    ScreenButtons::SetUp();
    EnterThroughTheLobby("classicalBtn");
    EventCenter::Instance()->AddEventListener(E_EventType::E_Continue, Callback<>::Bind(this, [this] { ++continues; }));
    mgr.ChangeGameState(E_GameState::Lose);
    more = ScreenPointOf(ButtonOf<FailPanel>("continueBtn"));
  }

  int continues = 0;
  Platform::Vector2 more;
};

// The video may take a while; the restart under it does not wait. A reward that comes after its
// loss was left continues nothing, not even a later loss.
TEST_F(ContinueVideo, ARewardAfterARestartContinuesNothing) {
  const Platform::Vector2 restart = ScreenPointOf(ButtonOf<FailPanel>("restartBtn"));
  Tap(more);
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  Tap(restart);
  Frames(5);
  ASSERT_EQ(mgr.CurState(), E_GameState::Playing);
  WatchShownAd(true);
  Frames(3);
  EXPECT_EQ(continues, 0);
  EXPECT_FALSE(panel->IsUsingProp()) << "no continue's shake on the fresh board";

  // A video asked for by one loss pays out during the next one.
  mgr.ChangeGameState(E_GameState::Lose);
  Tap(ButtonOf<FailPanel>("continueBtn"));
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  Tap(restart);
  Frames(5);
  mgr.ChangeGameState(E_GameState::Lose);
  ButtonOf<FailPanel>("restartBtn");
  WatchShownAd(true);
  Frames(3);
  EXPECT_EQ(continues, 0);
  EXPECT_EQ(mgr.CurState(), E_GameState::Lose);
  EXPECT_EQ(ShownNames(), (Names{"BattlePanel", "FailPanel"})) << "the new loss keeps its panel";
}

// One video, one continue: a second press while the first video is up shows one video, which
// pays once.
TEST_F(ContinueVideo, TheButtonTwiceContinuesOnce) {
  Tap(more);
  Tap(more);
  Frames(3);
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  WatchShownAd(true);
  Frames(5);
  EXPECT_EQ(continues, 1);
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing);
  EXPECT_EQ(ShownNames(), (Names{"BattlePanel"}));
}

// The celebration lies over the menus of a pause or a loss for its 5 s of game time.
TEST_F(ScreenButtons, TheButtonsUnderTheWatermelonCelebrationAnswer) {
  EnterThroughTheLobby("classicalBtn");
  DropAs(E_FruitId::Fruit_10);
  DropAs(E_FruitId::Fruit_10);
  ASSERT_EQ(record.watermelonnum, 1) << "the two made a watermelon";
  ASSERT_NE(Shown<WatermelonPanel>(), nullptr);

  Tap(ButtonOf<BattlePanel>("pauseBtn"));
  Tap(ButtonOf<PausePanel>("continueBtn"));
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << "continue answered through the celebration";
  EXPECT_EQ(mgr.CurRunState(), E_GameRunningState::Play);
  ASSERT_NE(Shown<WatermelonPanel>(), nullptr);

  mgr.ChangeGameState(E_GameState::Lose);
  Platform::Button& restart = ButtonOf<FailPanel>("restartBtn");
  ASSERT_NE(Shown<WatermelonPanel>(), nullptr) << "it stays over the loss";
  Tap(restart);
  EXPECT_EQ(mgr.CurState(), E_GameState::Playing) << "restart answered through the celebration";
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<FailPanel>());
}

}  // namespace
