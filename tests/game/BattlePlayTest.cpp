// A classic game played on the headless host through the real panels and the real input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "BattleFieldSupport.h"
#include "EffectsTestSupport.h"
#include "Platform/Core/Application.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Input.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Framework/EventCenter/EventCenter.h"
#include "Scripts/Framework/UI/UIMgr.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "Scripts/Game/Scene/WatermelonSceneMgr.h"
#include "Scripts/Game/UI/BattleClickPanel.h"
#include "Scripts/Game/UI/BattlePanel.h"
#include "Scripts/Game/UI/FailLine.h"
#include "Scripts/Game/UI/FailPanel.h"

namespace {

using Platform::Input;
using Platform::PointerEvent;

class BattlePlay : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    // The loading screen covers everything for its first 4 s.
    Seconds(4.5);
    // A returning player: no guide over the board.
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
    // Mode 0 is the classic game. The guide flag has to be set before entering, or the guide could
    // cover the board.
    Enter(0);
    // The tests use panel without checking it again, so a battle that did not open stops here.
    ASSERT_NE(panel, nullptr);
  }
};

TEST_F(BattlePlay, TheBattleStartsWithOneSmallFruitWaitingAtTheSpawnPoint) {
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing);
  FruitItem* waiting = panel->CurFruit();
  ASSERT_NE(waiting, nullptr);
  const int id = static_cast<int>(waiting->CurFruitId);
  EXPECT_GE(id, 1);
  EXPECT_LE(id, 5);
  EXPECT_NEAR(waiting->transform()->position().x, panel->spawnPos->position().x, 1e-3);
  EXPECT_NEAR(waiting->transform()->position().y, panel->spawnPos->position().y, 1e-3);
  // The waiting fruit is held apart from the list and joins it only when it is dropped.
  EXPECT_TRUE(panel->FruitList().empty());
  EXPECT_EQ(Score(), 0);
}

TEST_F(BattlePlay, DropsListTheFruitStampItsOrderAndAddItsScore) {
  int expected = Score();
  for (int drop = 0; drop < 3; ++drop) {
    FruitItem* waiting = panel->CurFruit();
    ASSERT_NE(waiting, nullptr) << "drop " << drop;
    // The size is read before the release, because CurFruit() is null afterwards until the next
    // fruit arrives.
    expected += ConstValue::FruitScore.at(waiting->CurFruitId);
    Press();
    Release();
    EXPECT_EQ(Score(), expected) << "drop " << drop;
    EXPECT_EQ(panel->CurFruit(), nullptr);
    ASSERT_EQ(panel->FruitList().size(), static_cast<size_t>(drop + 1));
    EXPECT_EQ(panel->FruitList().back(), waiting);
    // Stamps count from 0 on an empty board, so here they equal the drop's number.
    EXPECT_EQ(waiting->Order, drop);
    EXPECT_FALSE(waiting->isLock);
    // Half a second outlasts the 400 ms re-arm, so the next round finds a fruit waiting.
    Seconds(0.5);
  }
}

TEST_F(BattlePlay, AScoreNearTheIntLimitStopsThereOnTheNextDrop) {
  // As a game resumed from a stored score would start.
  BattleMgr::Instance()->CurScore = std::numeric_limits<int>::max() - 1;
  // The score is one below the limit, so a plain int addition of anything above 1 would overflow;
  // the sum has to be capped.
  Drop();
  EXPECT_EQ(Score(), std::numeric_limits<int>::max());
}

TEST_F(BattlePlay, PressesWithinTheRearmAreIgnoredAndTheNextFruitComesWhenItEnds) {
  Press();
  Release();
  ASSERT_EQ(pointDowns, 1);
  Frames(10);
  Press();
  Release();
  EXPECT_EQ(pointDowns, 1) << "a press 200 ms after the release";
  EXPECT_EQ(panel->FruitList().size(), 1u);
  EXPECT_EQ(panel->CurFruit(), nullptr);
  // 400 ms are 24 frames at 60 per second; two have passed since the release besides the ten.
  Frames(24 - 12 - 2);
  // 22 of the 24 frames have passed, about 367 ms, so the re-arm must still be running. The next
  // two frames complete it.
  EXPECT_EQ(pointEnds, 0);
  Frames(2);
  EXPECT_EQ(pointEnds, 1);
  Frames(2);  // the pool hands the fruit over
  EXPECT_NE(panel->CurFruit(), nullptr);
  Press();
  EXPECT_EQ(pointDowns, 2);
}

TEST_F(BattlePlay, TheRearmStandsStillWhileTimeIsStoppedAndAsksNothingAfterALoss) {
  Press();
  Release();
  BattleMgr::Instance()->GamePause();
  // 60 frames are more than twice the 24 the re-arm needs, so no end here means that it runs on
  // scaled time.
  Frames(60);
  EXPECT_EQ(pointEnds, 0);
  BattleMgr::Instance()->GameContinue();
  BattleMgr::Instance()->ChangeGameState(E_GameState::Lose);
  // The loss stopped time. Starting it again by hand lets the re-arm run out, so the missing fruit
  // is due to the lost state and not to a frozen clock.
  Platform::Time::SetTimeScale(1);
  Frames(30);
  EXPECT_EQ(pointEnds, 0) << "no next fruit once the game is lost";
  EXPECT_EQ(panel->CurFruit(), nullptr);
}

TEST_F(BattlePlay, ARearmFrozenByALossEndsWithTheRestart) {
  Press();
  Release();
  Frames(10);
  BattleMgr::Instance()->ChangeGameState(E_GameState::Lose);  // the drop's re-arm freezes halfway
  Frames(5);
  // The restart goes through the panel's own button, as a player's would.
  UIMgr::Instance()->GetPanel<FailPanel>([](FailPanel* fail) { fail->ClickBtn("restartBtn"); });
  Frames(5);
  ASSERT_NE(panel->CurFruit(), nullptr);
  // Ends are counted from here, so whatever the restart itself raised does not matter.
  const int ends = pointEnds;
  Press();
  Release();
  // 30 frames exceed the 24 of one re-arm, so the new drop's must have ended, and nothing else may
  // have.
  Frames(30);
  // Before, the frozen re-arm ended too, early, and let a second drop cycle run alongside.
  EXPECT_EQ(pointEnds, ends + 1) << "one re-arm for one drop";
}

TEST_F(BattlePlay, LeavingTheAppWithAFingerDownDropsTheFruit) {
  struct Case {
    const char* name;
    bool background;
  };
  for (const Case c : {Case{"background", true}, Case{"focus", false}}) {
    // Gives the previous case's re-arm time to end, so both cases start with a fruit waiting.
    Frames(30);
    ASSERT_NE(panel->CurFruit(), nullptr) << c.name;
    const size_t before = panel->FruitList().size();
    // No release is queued before the checks, so the drop can only come from leaving the app.
    Press();
    if (c.background) {
      engine.SetBackground(true);
      Frames(1);
      engine.SetBackground(false);
    } else {
      engine.SetFocus(false);
      Frames(1);
      engine.SetFocus(true);
    }
    Frames(1);
    EXPECT_EQ(panel->FruitList().size(), before + 1) << c.name;
    EXPECT_EQ(panel->CurFruit(), nullptr) << c.name;
    // Lifts the finger that is still down, so the next case can begin with a fresh press.
    Input::QueuePointer(PointerEvent::Type::Up, Field());
    Frames(1);
  }
}

TEST_F(BattlePlay, TheFingerAimsTheWaitingFruitWithinTheCanvasWidth) {
  FruitItem* waiting = panel->CurFruit();
  ASSERT_NE(waiting, nullptr);
  Frames(20);  // the pop-in is over
  auto* rect = Platform::RectTransformOf(waiting->gameObject());
  // Aiming moves the fruit sideways only; this height must not change.
  const float spawnY = rect->anchoredPosition().y;
  Input::QueuePointer(PointerEvent::Type::Down, {0, Field().y});
  Frames(2);
  auto* canvas = Platform::RectTransformOf(UIMgr::Instance()->CurCanvas()->gameObject());
  // The rect's width is unscaled, so the fruit's scale is applied to get its visible half width. A
  // fruit 100 wide at scale 0.5 has a half of 25, and on a canvas 1000 wide its centre may go from
  // -475 to 475.
  const float half = rect->rect().width / 2 * waiting->transform()->localScale().x;
  EXPECT_NEAR(rect->anchoredPosition().x, half - canvas->rect().width / 2, 0.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, spawnY);
  // The last pixel column on the right; the fruit must stop half its width short of the edge there
  // too.
  Input::QueuePointer(PointerEvent::Type::Move, {Platform::Application::screenWidth() - 1.0f, Field().y});
  Frames(1);
  EXPECT_NEAR(rect->anchoredPosition().x, canvas->rect().width / 2 - half, 0.5f);
}

// A fruit collider held still across the fail line.
Platform::GameObject* FruitOnTheLine(BattlePanel& panel) {
  Platform::GameObject* object = Platform::CreateUIObject("Probe", panel.fruitParent.Get());
  // The probe has no FruitItem component, so the tag is what makes the line count it as a fruit.
  object->SetTag(FruitItem::kTag);
  object->transform()->SetPosition(panel.failLine->transform()->position());
  // Without gravity the probe stays on the line instead of falling through it.
  object->AddComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
  object->AddComponent<Platform::CircleCollider2D>()->SetRadius(40);
  return object;
}

TEST_F(BattlePlay, TheFailLineLosesAfterOneAndAHalfSecondsOfOccupationNotBefore) {
  struct Case {
    int frames;
    bool lost;
  };
  // 60 frames a second: 89 frames are 1.483 s, 90 are 1.5 s.
  for (const Case c : {Case{89, false}, Case{90, true}}) {
    FailLine* line = panel->failLine.Get();
    ASSERT_NE(line, nullptr);
    Platform::GameObject* probe = FruitOnTheLine(*panel);
    // Counts the frames in which the line reports a fruit, not those since the probe was made,
    // because the trigger may take a frame to notice it.
    int occupied = 0;
    while (occupied < c.frames) {
      Frames(1);
      if (line->isStay) ++occupied;
      ASSERT_LT(occupied + 200, 400) << "never entered";
      // Checked on each frame before the last, so a loss that comes too early fails at the frame
      // where it happens.
      if (occupied < c.frames) {
        ASSERT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing) << occupied;
      }
    }
    EXPECT_EQ(BattleMgr::Instance()->CurState() == E_GameState::Lose, c.lost) << c.frames;
    // Switching the probe off must empty the line and zero its clock at once, with no frame in
    // between. The 90 frame case relies on this to start from 0 after the 89 frame one.
    probe->SetActive(false);
    EXPECT_FALSE(line->isStay);
    EXPECT_EQ(line->totalTime, 0.0);
    Platform::Destroy(probe);
    Frames(1);
  }
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<FailPanel>());
}

TEST_F(BattlePlay, TheFailLineKeepsOneClockForAllItsFruitsAndALeavingFruitDoesNotResetIt) {
  FailLine* line = panel->failLine.Get();
  ASSERT_NE(line, nullptr);
  Platform::GameObject* first = FruitOnTheLine(*panel);
  Platform::GameObject* second = nullptr;
  int occupied = 0;
  while (occupied < 90) {
    Frames(1);
    if (line->isStay) ++occupied;
    ASSERT_LT(occupied + 200, 400) << "never entered";
    if (occupied == 30 && !second) {
      // Beside the first, so that the two do not push each other out.
      second = FruitOnTheLine(*panel);
      second->transform()->SetPosition(first->transform()->position() + Platform::Vector3{2, 0, 0});
    }
    if (occupied == 60 && first->activeSelf()) {
      ASSERT_EQ(line->fruitList.size(), 2u) << "both on the line";
      // The first fruit has been there for 60 frames, the second for about 30.
      first->SetActive(false);  // the first leaves; the second stays
      Frames(1);
      // The frame just run lies outside the loop's own count, so it is added by hand.
      ++occupied;
      EXPECT_TRUE(line->isStay);
      // At 61 frames the clock should show about 1.017 s. A reset when the first fruit left would
      // show a frame or so.
      EXPECT_GT(line->totalTime, 60 / 60.0f) << "the clock runs on";
    }
    if (occupied < 90) {
      ASSERT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing) << occupied;
    }
  }
  // The first fruit stayed for about 60 frames and the second for about 60, overlapping by 30;
  // together they fill the 90.
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Lose)
      << "1.5 s after the first entered, though neither stayed that long alone";
}

TEST_F(BattlePlay, AFruitReachingAWallKnocksOnceAndOtherBodiesDoNot) {
  Platform::Transform* knock = panel->leftwallTrans->Find("Knock");
  ASSERT_NE(knock, nullptr);
  // Counts the knock sounds playing at this moment, so a second knock would show as 2.
  auto knocks = [this] {
    const auto playing = effecttest::SoundsPlaying(engine.world());
    return std::count(playing.begin(), playing.end(), std::string("knock"));
  };
  ASSERT_EQ(knocks(), 0);
  struct Case {
    const char* what;
    const char* tag;
    long knocks;
  };
  // The stone goes first, so no knock of the fruit can still be playing when silence is expected.
  for (const Case c : {Case{"a stone", "Untagged", 0}, Case{"a fruit", FruitItem::kTag, 1}}) {
    Platform::GameObject* probe = Platform::CreateUIObject("Probe", panel->fruitParent.Get());
    probe->SetTag(c.tag);
    probe->transform()->SetPosition(knock->position());
    // Without gravity the probe rests inside the trigger for the whole check.
    probe->AddComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
    probe->AddComponent<Platform::CircleCollider2D>()->SetRadius(40);
    Frames(2);
    EXPECT_EQ(knocks(), c.knocks) << c.what;
    Frames(10);
    EXPECT_EQ(knocks(), c.knocks) << c.what << ": resting in the trigger knocks no more";
    Platform::Destroy(probe);
    Frames(1);
  }
}

TEST_F(BattlePlay, RestartAfterALossStartsAnEmptyBoardAtZeroAndKeepsTheBest) {
  for (int drop = 0; drop < 3; ++drop) {
    Press();
    Release();
    Seconds(0.5);
  }
  const int score = Score();
  // With a score of 0 the reset further down would prove nothing.
  ASSERT_GT(score, 0);
  BattleMgr::Instance()->ChangeGameState(E_GameState::Lose);
  Frames(2);
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  EXPECT_EQ(record.bestscore, score);
  FailPanel* fail = nullptr;
  UIMgr::Instance()->GetPanel<FailPanel>([&](FailPanel* p) { fail = p; });
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(fail->GetControl<Platform::Text>("scoreText")->text(), std::to_string(score));
  EXPECT_EQ(fail->GetControl<Platform::Text>("bestText")->text(), std::to_string(score));
  // Continue is tried first: it must leave the loss as it is, so that the restart after it still
  // starts from the fail panel.
  fail->ClickBtn("continueBtn");
  Frames(1);
  EXPECT_TRUE(UIMgr::Instance()->IsPanelShow<FailPanel>()) << "no video to watch: the panel stays";
  fail->ClickBtn("restartBtn");
  Frames(2);
  EXPECT_FALSE(UIMgr::Instance()->IsPanelShow<FailPanel>());
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(record.curGameScore, 0);
  EXPECT_EQ(record.bestscore, score);
  EXPECT_TRUE(panel->FruitList().empty());
  EXPECT_NE(panel->CurFruit(), nullptr);
  // The line has to watch again after a restart, or the new game could not be lost.
  EXPECT_TRUE(panel->failLine->isStartCheck);
}

TEST_F(BattlePlay, LeavingSavesTheBoardAndTheNextBattleRebuildsItWhereItStood) {
  for (int drop = 0; drop < 3; ++drop) {
    Press();
    Release();
    Seconds(0.5);
  }
  Seconds(2);
  ASSERT_NE(panel->CurFruit(), nullptr);
  const E_FruitId waiting = panel->CurFruit()->CurFruitId;
  const int score = Score();
  // Ending the game both writes the board to the record and clears it from the field.
  BattleMgr::Instance()->GameEnd();
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  EXPECT_TRUE(panel->FruitList().empty());
  EXPECT_EQ(panel->CurFruit(), nullptr);
  ASSERT_EQ(record.fruitForceStates.size(), 3u);
  EXPECT_EQ(record.newFruitId, waiting) << "the waiting fruit is not on the saved board";
  EXPECT_EQ(record.normalGameScore, score);
  // The classic game writes only its own list; the challenge mode's stays empty.
  EXPECT_TRUE(record.fruitChallengeForceStates.empty());

  // No frame runs between this call and the checks, so the physics cannot move the rebuilt fruits
  // off their saved places.
  BattleMgr::Instance()->ChangeGameState(E_GameState::Init);
  const std::vector<FruitItem*> board = panel->FruitList();
  ASSERT_EQ(board.size(), 3u);
  for (size_t i = 0; i < board.size(); ++i) {
    const FruitForceState& saved = record.fruitForceStates[i];
    EXPECT_EQ(board[i]->CurFruitId, saved.fruitId) << i;
    EXPECT_EQ(board[i]->Order, saved.order) << i;
    EXPECT_FALSE(board[i]->isLock) << i;
    EXPECT_NEAR(board[i]->position().x, saved.fruitPositionX, 1e-4) << i;
    EXPECT_NEAR(board[i]->position().y, saved.fruitPositionY, 1e-4) << i;
  }
  ASSERT_NE(panel->CurFruit(), nullptr);
  EXPECT_EQ(panel->CurFruit()->CurFruitId, waiting);
  EXPECT_EQ(Score(), score);
  Press();
  Release();
  ASSERT_EQ(panel->FruitList().size(), 4u);
  // Three drops were stamped 0, 1 and 2, so this one gets 3.
  EXPECT_EQ(panel->FruitList().back()->Order, record.fruitForceStates.back().order + 1);
}

// Has no SetUp of its own that enters a battle, because the test must put its board into the
// record before the battle reads it.
class MergeOnTheBoard : public BattleField {};

TEST_F(MergeOnTheBoard, AddsTheNewFruitsScoreAndListsItInPlaceOfThePair) {
  Boot();
  Seconds(4.5);
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.isLoadGuide = true;
  record.normalGameScore = 10;
  // Two Fruit_3 resting against each other on the floor.
  for (const float x : {-0.3f, 0.3f}) {
    FruitForceState state;
    state.fruitId = E_FruitId::Fruit_3;
    state.fruitPositionX = x;
    state.fruitPositionY = -7.4f;
    // The left fruit is the older one, with stamp 0, which the merged fruit has to take over.
    state.order = x < 0 ? 0 : 1;
    record.fruitForceStates.push_back(state);
  }
  Enter(0);
  Seconds(1);
  const std::vector<FruitItem*> board = panel->FruitList();
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0]->CurFruitId, E_FruitId::Fruit_4);
  EXPECT_EQ(board[0]->Order, 0) << "the merge keeps the older stamp";
  // Only the new Fruit_4 adds to the stored 10; the restored pair is not scored again.
  EXPECT_EQ(Score(), 10 + ConstValue::FruitScore.at(E_FruitId::Fruit_4));
}

}  // namespace
