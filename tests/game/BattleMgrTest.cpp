/*
 * Drives the battle state machine through its singleton and checks what each transition leaves
 * behind: state, score, best score, time scale, log and event order. The fixture records the
 * battle's events as numbers and stands in for the play field, answering Init with Playing from
 * inside the Init event. Tests that need a running battle therefore enter Init first, then call
 * Heard() to drop those events before the step under test.
 */
#include <string>
#include <vector>

#include "Platform/Analytics/CrashReporter.h"
#include "Platform/Core/Time.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/UI/FailPanel.h"
#include "TestSupport.h"

namespace {

using E = E_EventType;

// Records the battle's events and, like the play field, answers Init with Playing.
class Battle : public EngineTest {
 protected:
  void SetUp() override {
    for (E event : {E::E_GameState_Init, E::E_GameState_Playing, E::E_GameState_NearDeath, E::E_GameState_Lose,
                    E::E_GameEnd, E::E_Continue, E::E_Restart}) {
      // The answer runs inside the Init event, so ChangeGameState(Init) returns with Playing
      // already current. shownScore has to be set before that call, because it is copied into the
      // record here.
      events.AddEventListener(event, Callback<>::Bind(this, [this, event] {
                                heard.push_back(static_cast<int>(event));
                                if (event == E::E_GameState_Init) {
                                  record.curGameScore = shownScore;
                                  battle.ChangeGameState(E_GameState::Playing);
                                }
                              }));
    }
  }
  // Hands over the events heard since the last call and empties the list. A bare call discards
  // what the preparation raised.
  std::vector<int> Heard() {
    auto copy = heard;
    heard.clear();
    return copy;
  }

  EventCenter& events = *EventCenter::Instance();
  BattleMgr& battle = *BattleMgr::Instance();
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  std::vector<int> heard;
  int shownScore = 0;
};

TEST_F(Battle, InitRunsTheSetUpAndStartsTheScoreFromWhatThePanelShows) {
  shownScore = 40;
  battle.ChangeGameState(E_GameState::Init);
  EXPECT_EQ(battle.CurState(), E_GameState::Playing);
  EXPECT_EQ(battle.CurScore, 40);
  // 5 is the Init event and 6 the Playing event. Init is recorded before the nested change is
  // made, so it comes first.
  EXPECT_EQ(Heard(), (std::vector<int>{5, 6}));
  EXPECT_TRUE(log.Contains("Enter Game State: Init"));
  EXPECT_TRUE(log.Contains("Enter Game State: Playing"));
  const auto crumbs = Platform::CrashReporter::Breadcrumbs();
  // Earlier crumbs may be present, so only the last two count; the size check keeps the index
  // below from wrapping round.
  ASSERT_GE(crumbs.size(), 2u);
  EXPECT_EQ(crumbs[crumbs.size() - 2], "GameState: Init");
  EXPECT_EQ(crumbs.back(), "GameState: Playing");

  // The next game of the other mode starts from that mode's score.
  shownScore = 12;
  battle.ChangeGameState(E_GameState::Init);
  EXPECT_EQ(battle.CurScore, 12);
}

TEST_F(Battle, EnteringTheCurrentStateDoesNothing) {
  battle.ChangeGameState(E_GameState::Init);
  Heard();
  // Counting lines shows that nothing at all was logged, whatever the text.
  const size_t lines = log.lines().size();
  battle.ChangeGameState(E_GameState::Playing);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(log.lines().size(), lines);
}

TEST_F(Battle, LosingStopsTimeStoresTheScoreAndShowsTheFailPanelOnce) {
  battle.ChangeGameState(E_GameState::Init);
  // The best lies below the score of 30, so the loss has to raise it.
  record.bestscore = 10;
  battle.CurScore = 30;
  battle.ChangeGameState(E_GameState::Lose);
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(battle.CurRunState(), E_GameRunningState::Pause);
  EXPECT_EQ(record.curGameScore, 30);
  EXPECT_EQ(record.bestscore, 30);
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<FailPanel>());
  Heard();
  battle.ChangeGameState(E_GameState::Lose);
  EXPECT_TRUE(Heard().empty());
}

TEST_F(Battle, RestartFromALossResetsAndReentersPlaying) {
  battle.ChangeGameState(E_GameState::Init);
  // A best of 50 above the score of 20 must survive both the loss and the reset to 0.
  record.bestscore = 50;
  battle.CurScore = 20;
  battle.ChangeGameState(E_GameState::Lose);
  Heard();
  // The play field answers E_Restart with Playing.
  events.AddEventListener(E::E_Restart,
                          Callback<>::Bind(&battle, [this] { battle.ChangeGameState(E_GameState::Playing); }));
  battle.Restart();
  EXPECT_EQ(Heard(), (std::vector<int>{11, 6}));
  EXPECT_EQ(battle.CurState(), E_GameState::Playing);
  EXPECT_EQ(battle.CurScore, 0);
  EXPECT_EQ(record.curGameScore, 0);
  EXPECT_EQ(record.bestscore, 50);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(battle.CurRunState(), E_GameRunningState::Play);
}

TEST_F(Battle, ContinueAfterALossIsSilentlyPlaying) {
  battle.ChangeGameState(E_GameState::Init);
  battle.ChangeGameState(E_GameState::Lose);
  Heard();
  const size_t lines = log.lines().size();
  battle.Continue();
  // Only the continue event, 10, is raised. The state is Playing again without the Playing event,
  // so listeners to that event don't run.
  EXPECT_EQ(Heard(), (std::vector<int>{10}));
  EXPECT_EQ(battle.CurState(), E_GameState::Playing);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(log.lines().size(), lines) << "no state log line";
}

TEST_F(Battle, PauseAndContinueDriveTheTimeScale) {
  battle.GamePause();
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(battle.CurRunState(), E_GameRunningState::Pause);
  battle.GameContinue();
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(battle.CurRunState(), E_GameRunningState::Play);
}

TEST_F(Battle, GameEndStoresTheScoreKeepsTheStateAndAnnouncesTheEnd) {
  battle.ChangeGameState(E_GameState::Init);
  Heard();
  // The first end, with 60, leaves the best of 100 alone; the second, with 130, replaces it.
  record.bestscore = 100;
  battle.CurScore = 60;
  battle.GameEnd();
  EXPECT_EQ(record.curGameScore, 60);
  EXPECT_EQ(record.bestscore, 100);
  EXPECT_EQ(battle.CurState(), E_GameState::Playing);
  EXPECT_EQ(Heard(), (std::vector<int>{9}));
  battle.CurScore = 130;
  battle.GameEnd();
  EXPECT_EQ(record.bestscore, 130);
}

}  // namespace
