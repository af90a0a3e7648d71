/*
 * Follows the game through its scenes, from start-up to the lobby, into a battle and back, and
 * checks what each change leaves behind. The tests load scenes through the scene manager, run
 * frames until the load is done, and read the shown panels, log, banner, time scale and pools.
 * Some effects are checked before any frame runs, because leaving a scene must restore time and
 * empty the pools at once.
 */
#include "GameTestSupport.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Time.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Entry/GameScenes.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "Scripts/Game/UI/LoadingPanel.h"
#include "Scripts/Game/UI/MainPanel.h"
#include "Scripts/Game/Vibration/Vibration.h"

namespace {

using Names = std::vector<std::string>;

class SceneFlow : public GameTest {
 protected:
  void SetUp() override { Boot(); }
  UIMgr& ui = *UIMgr::Instance();
  WatermelonSceneMgr& scenes = *WatermelonSceneMgr::Instance();
  GoogleAdMobManager* ads = GoogleAdMobManager::Instance();
  // A banner counts as shown when it exists, is visible and has loaded; a visible view still
  // waiting for its ad does not count.
  bool BannerShown() const {
    return ads->curBannerView && ads->curBannerView->isVisible() && ads->curBannerView->isLoaded();
  }
  bool BannerCollapsible() const { return ads->curBannerView && ads->curBannerView->IsCollapsible(); }
};

TEST_F(SceneFlow, StartUpShowsTheLoadingPanelThenEntersTheLobbyInOrder) {
  // Checked before the first frame after Boot, so the loading panel cannot depend on an update.
  EXPECT_EQ(ui.ShownPanelNames(), (Names{"LoadingPanel"})) << "shown when the entry object is made";
  Frames(1);
  EXPECT_TRUE(Vibration::initialized);
  EXPECT_EQ(Platform::Application::targetFrameRate(), 60);
  EXPECT_TRUE(log.Contains("Game data loading completed."));
  EXPECT_EQ(scenes.CurScene(), E_WatermelonScene::Lobby) << "reports the target while it loads";
  Frames(10);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Lobby");
  const int exitEntry = log.IndexOf("Exit Entry Scene");
  const int enterLobby = log.IndexOf("Enter Lobby Scene");
  // Without this check a missing exit line with a negative index would let the order test below
  // pass.
  ASSERT_GE(exitEntry, 0);
  EXPECT_GT(enterLobby, exitEntry);
  EXPECT_EQ(scenes.LastScene, E_WatermelonScene::Entry);
  EXPECT_EQ(ui.ShownPanelNames(), (Names{"MainPanel", "LoadingPanel"})) << "the lobby is under the loading screen";
  EXPECT_FALSE(BannerShown()) << "no banner while the loading screen shows";
}

TEST_F(SceneFlow, TheLoadingScreenClosesFourSecondsInWhenTheLobbyIsAlreadyThere) {
  // At 60 frames a second this is 238 frames, two short of four seconds. The four frames after it
  // reach 242, so the close must fall within that narrow window.
  Frames(60 * 4 - 2);
  EXPECT_TRUE(ui.IsPanelShow<LoadingPanel>());
  Frames(4);
  EXPECT_FALSE(ui.IsPanelShow<LoadingPanel>());
  EXPECT_EQ(ui.ShownPanelNames(), (Names{"MainPanel"}));
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(BannerCollapsible());
}

TEST_F(SceneFlow, FirstLobbyEntryMarksTheImportAndEmptiesTheSavedBoards) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  // This saved fruit stands for a board present before the first lobby entry, which must clear it
  // and set isLoadOldData. With the flag set, the same fruit added again has to survive the second
  // entry.
  record.fruitForceStates.push_back(FruitForceState{E_FruitId::Fruit_2});
  Frames(10);
  EXPECT_TRUE(record.isLoadOldData);
  EXPECT_TRUE(record.fruitForceStates.empty());
  // A later entry keeps the boards.
  record.fruitForceStates.push_back(FruitForceState{E_FruitId::Fruit_2});
  scenes.LoadScene(E_WatermelonScene::Game);
  Frames(10);
  scenes.LoadScene(E_WatermelonScene::Lobby);
  Frames(10);
  EXPECT_EQ(record.fruitForceStates.size(), 1u);
}

TEST_F(SceneFlow, GameAndBackStartsABattleAndRestoresTimeAndBanner) {
  Seconds(5);
  scenes.LoadScene(E_WatermelonScene::Game);
  Frames(10);
  EXPECT_EQ(Platform::SceneManager::activeSceneName(), "Game");
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing) << "the battle started while entering";
  EXPECT_EQ(ui.ShownPanelNames(), (Names{"BattlePanel"}));
  EXPECT_FALSE(BannerCollapsible());
  EXPECT_TRUE(log.Contains("Exit Lobby Scene"));
  EXPECT_FALSE(log.Contains("Enter Game Scene")) << "entering the game signals nothing";

  // Pausing sets the time scale to 0 first, so the 1 expected right after LoadScene shows that
  // leaving the game restored it.
  BattleMgr::Instance()->GamePause();
  scenes.LoadScene(E_WatermelonScene::Lobby);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << "leaving the game restores time at once";
  Frames(10);
  EXPECT_EQ(ui.ShownPanelNames(), (Names{"MainPanel"}));
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(BannerCollapsible());
  EXPECT_EQ(scenes.LastScene, E_WatermelonScene::Game);
  EXPECT_GE(log.IndexOf("Exit Game Scene"), 0);
}

// A plain record that remembers being parked.
struct Parked : IPoolObject {
  int mark = 0;
  // The empty reset leaves mark at 7 when a pooled object is reused, so reading 0 later proves
  // that the pool was emptied and a new object made.
  void ResetInfo() override {}
};

TEST_F(SceneFlow, LeavingTheLobbyOrTheGameEmptiesThePools) {
  Seconds(5);
  PoolMgr& pools = *PoolMgr::Instance();
  struct Step {
    const char* leaving;
    E_WatermelonScene next;
  };
  // The order matters: the test starts in the lobby, and each step leaves the scene that the step
  // before it entered.
  for (const Step step : {Step{"Lobby", E_WatermelonScene::Game}, Step{"Game", E_WatermelonScene::Lobby}}) {
    auto parked = std::make_unique<Parked>();
    parked->mark = 7;
    pools.PushObj(std::move(parked), "flow");
    const bool fruitsPooled = pools.FindPool("FruitItem") != nullptr;
    EXPECT_EQ(fruitsPooled, std::string(step.leaving) == "Game") << "the game's fruits come from the pool";
    scenes.LoadScene(step.next);
    // Runs before any frame, so the pools must be emptied inside LoadScene itself, not when the
    // next scene arrives.
    EXPECT_EQ(pools.GetObj<Parked>("flow")->mark, 0) << "leaving the " << step.leaving << ": a new record";
    EXPECT_EQ(pools.FindPool("FruitItem"), nullptr) << "leaving the " << step.leaving;
    Frames(10);
    ASSERT_EQ(Platform::SceneManager::activeSceneName(), step.next == E_WatermelonScene::Game ? "Game" : "Lobby");
  }
}

}  // namespace
