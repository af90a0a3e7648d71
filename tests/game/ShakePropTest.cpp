// The shake button, the rewarded refill and the continue after a loss, on the real play field.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFieldSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/Game/Ads/GoogleAdMobManager.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/FailPanel.h"

namespace {

// Plays the shake on a real board: a press removes the small unlocked fruits, pulses the walls and
// floor, and spends a prop, while an empty stock leads to a rewarded video. SetUp only boots and
// fills the record, and a test enters the level itself, so changes to the stock or to the resting
// fruits must come before Enter. The board, the record, the ad network and the time scale are
// shared by the steps of a test. The later tests cover which clock a shake runs on, two shakes at
// once, and the free shake after a lost game.
class ShakeProp : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);
    PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
    record.isLoadGuide = true;
    // Small and large fruits spread along the floor, none touching its twin.
    record.fruitForceStates = {
        Resting(E_FruitId::Fruit_1, -4.0f, -7.5f, 0), Resting(E_FruitId::Fruit_5, -2.6f, -7.2f, 1),
        Resting(E_FruitId::Fruit_2, -1.0f, -7.5f, 2), Resting(E_FruitId::Fruit_3, 0.4f, -7.4f, 3),
        Resting(E_FruitId::Fruit_1, 1.7f, -7.5f, 4),  Resting(E_FruitId::Fruit_2, 3.2f, -7.5f, 5)};
    record.newFruitId = E_FruitId::Fruit_4;
  }

  int CountOf(E_FruitId id) const {
    const std::vector<FruitItem*> board = panel->FruitList();
    return static_cast<int>(
        std::count_if(board.begin(), board.end(), [id](FruitItem* f) { return f->CurFruitId == id; }));
  }
  // Compares the scales exactly, so a shake has to put back a scale of one and not merely come
  // close to it.
  void ExpectPiecesAtRest() const {
    const Platform::Vector3 one(1, 1, 1);
    for (Platform::Transform* piece :
         {panel->leftwallTrans.Get(), panel->rightwallTrans.Get(), panel->bottomTrans.Get(), panel->bottom2Trans.Get()})
      EXPECT_EQ(piece->localScale(), one) << piece->gameObject()->name();
  }
  int Stock() const { return GameDataMgr::Instance()->generalData.shakepropnum; }
  const Platform::Text& Count() const { return *panel->GetControl<Platform::Text>("propNumText"); }
  bool AdMarkShown() const { return panel->GetControl<Platform::Image>("adImg")->gameObject()->activeSelf(); }
};

TEST_F(ShakeProp, APressClearsTheUnlockedSmallestSizesPulsesTheBoxAndSpendsOneProp) {
  GameDataMgr::Instance()->generalData.shakepropnum = 2;
  Enter(0);
  ASSERT_EQ(panel->FruitList().size(), 6u);
  FruitItem* held = nullptr;
  // There is no break, so the later of the two Fruit_2 in the list is kept.
  for (FruitItem* fruit : panel->FruitList())
    if (fruit->CurFruitId == E_FruitId::Fruit_2) held = fruit;
  // A fruit being merged or still growing is locked.
  held->isLock = true;

  panel->ClickBtn("adBtn");
  EXPECT_TRUE(panel->IsUsingProp());
  EXPECT_EQ(CountOf(E_FruitId::Fruit_1), 0);
  // Of six fruits, both Fruit_1 and the unlocked Fruit_2 go. The locked Fruit_2, the Fruit_5 and
  // the Fruit_3 stay.
  EXPECT_EQ(CountOf(E_FruitId::Fruit_2), 1);
  EXPECT_NE(std::find(panel->FruitList().begin(), panel->FruitList().end(), held), panel->FruitList().end());
  EXPECT_EQ(CountOf(E_FruitId::Fruit_5), 1);
  EXPECT_EQ(CountOf(E_FruitId::Fruit_3), 1);
  EXPECT_EQ(Stock(), 1);
  EXPECT_EQ(Count().text(), "1");
  EXPECT_EQ(adNetwork.ShownAd(), nullptr) << "no video while props are left";

  Frames(3);
  EXPECT_GT(panel->leftwallTrans->localScale().x, 1.0f) << "the walls push inward";
  EXPECT_GT(panel->bottomTrans->localScale().y, 1.0f);
  // With the three frames before it this is about 0.35 seconds into the shake, still inside it.
  // The 0.55 seconds further down bring it to about 0.9, past its end.
  Seconds(0.3);
  panel->ClickBtn("adBtn");
  EXPECT_EQ(Stock(), 1) << "a press during a shake is ignored";
  Seconds(0.55);
  EXPECT_FALSE(panel->IsUsingProp());
  ExpectPiecesAtRest();
  EXPECT_EQ(BattleMgr::Instance()->CurScore, 0) << "the shake scores nothing";
}

TEST_F(ShakeProp, AFreshlyMergedFruitStillGrowingSurvivesTheShake) {
  GameDataMgr::Instance()->generalData.shakepropnum = 1;
  // Two Fruit_1 resting against each other merge on the first step into a growing Fruit_2.
  GameDataMgr::Instance()->generalData.fruitForceStates = {Resting(E_FruitId::Fruit_1, 0, -7.5f, 0),
                                                           Resting(E_FruitId::Fruit_1, 0.5f, -7.5f, 1)};
  Enter(0);
  // The merge is awaited frame by frame, so the press comes while the new fruit is still growing;
  // a fixed longer wait could let the lock run out.
  for (int frame = 0; frame < 30 && CountOf(E_FruitId::Fruit_2) == 0; ++frame) Frames(1);
  ASSERT_EQ(CountOf(E_FruitId::Fruit_2), 1) << "the pair merged";
  FruitItem* grown = panel->FruitList().back();
  ASSERT_TRUE(grown->isLock) << "still growing";
  panel->ClickBtn("adBtn");
  EXPECT_EQ(CountOf(E_FruitId::Fruit_2), 1);
  // The prop is spent even though the shake found nothing it could remove.
  EXPECT_EQ(Stock(), 0);
}

TEST_F(ShakeProp, WithNoPropLeftAPressAsksForAVideoAndTheRewardAddsOneForTheNextPress) {
  GameDataMgr::Instance()->generalData.shakepropnum = 0;
  Enter(0);
  EXPECT_TRUE(AdMarkShown());
  EXPECT_FALSE(Count().gameObject()->activeSelf());
  panel->ClickBtn("adBtn");
  ASSERT_NE(adNetwork.ShownAd(), nullptr) << "a video";
  EXPECT_FALSE(panel->IsUsingProp());
  EXPECT_EQ(panel->FruitList().size(), 6u) << "no shake without a prop";
  WatchShownAd(false);
  EXPECT_EQ(Stock(), 0) << "a video that is not watched adds nothing";

  // The unrewarded video left the stock at zero, so this press has to ask for a video again.
  panel->ClickBtn("adBtn");
  ASSERT_NE(adNetwork.ShownAd(), nullptr) << "the next video was loaded after the first";
  WatchShownAd(true);
  EXPECT_EQ(Stock(), 1);
  EXPECT_FALSE(AdMarkShown());
  EXPECT_TRUE(Count().gameObject()->activeSelf());
  EXPECT_EQ(Count().text(), "1");
  EXPECT_EQ(panel->FruitList().size(), 6u) << "the earned prop waits for the next press";

  panel->ClickBtn("adBtn");
  EXPECT_TRUE(panel->IsUsingProp());
  EXPECT_EQ(Stock(), 0);
  EXPECT_TRUE(AdMarkShown());
}

TEST_F(ShakeProp, ShakesRunInRealOrGameTimeAndAlwaysEndAtRest) {
  Enter(0);
  struct Case {
    // True runs the shake on real time, false on game time, which stands still at a time scale of
    // zero.
    bool isTimeScale;
    bool endsWhileFrozen;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    int completed = 0;
    Platform::Time::SetTimeScale(0);
    panel->UseShakeProp(c.isTimeScale, [&completed] { ++completed; });
    Seconds(1);
    // After one real second at scale zero the first case has completed once and the second not at
    // all.
    EXPECT_EQ(completed == 1, c.endsWhileFrozen) << c.isTimeScale;
    Platform::Time::SetTimeScale(1);
    Seconds(1);
    // The count is exactly one, so the shake that ended while frozen must not report a second time
    // when time runs again.
    EXPECT_EQ(completed, 1) << c.isTimeScale;
    ExpectPiecesAtRest();
  }
  // A shake frozen halfway by a loss, then the continue's shake over it: both end, at rest.
  int first = 0;
  // The first shake hangs on game time and the second runs over it on real time. Both change the
  // same pieces, so the check at the end shows that the overlap leaves no piece at a wrong scale.
  int second = 0;
  panel->UseShakeProp(false, [&first] { ++first; });
  Frames(3);
  Platform::Time::SetTimeScale(0);
  panel->UseShakeProp(true, [&second] { ++second; });
  Seconds(1);
  Platform::Time::SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  ExpectPiecesAtRest();
  EXPECT_FALSE(panel->IsUsingProp());
}

TEST_F(ShakeProp, TheContinueAfterALossShakesForFreeAndReArmsTheLineWhenTheShakeEnds) {
  GameDataMgr::Instance()->generalData.shakepropnum = 2;
  Enter(0);
  // What the line does when its clock runs out.
  panel->failLine->SetCheck(false);
  // The state change brings up the fail panel, which is fetched two frames later.
  BattleMgr::Instance()->ChangeGameState(E_GameState::Lose);
  Frames(2);
  FailPanel* fail = nullptr;
  UIMgr::Instance()->GetPanel<FailPanel>([&](FailPanel* p) { fail = p; });
  ASSERT_NE(fail, nullptr);
  fail->ClickBtn("continueBtn");
  ASSERT_NE(adNetwork.ShownAd(), nullptr);
  Frames(2);
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<FailPanel>()) << "nothing until the reward";

  // The reward is earned first and the video closed after it; the game resumes within the next
  // frame.
  adNetwork.RunShownAdToEnd();
  adNetwork.CloseShownAd();
  Frames(1);
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<FailPanel>());
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_TRUE(panel->IsUsingProp());
  // The shake has already removed the four small fruits by the time play resumes.
  EXPECT_EQ(CountOf(E_FruitId::Fruit_1) + CountOf(E_FruitId::Fruit_2), 0);
  EXPECT_EQ(Stock(), 2) << "the continue's shake is free";
  EXPECT_FALSE(panel->failLine->isStartCheck);
  // The line must stay off for as long as the shake runs, still so at 0.7 seconds, and be on again
  // by about 0.9.
  Seconds(0.7);
  EXPECT_FALSE(panel->failLine->isStartCheck);
  Seconds(0.2);
  EXPECT_TRUE(panel->failLine->isStartCheck);
  EXPECT_FALSE(panel->IsUsingProp());
}

}  // namespace
