// The first-game guide: when it is due, what it plays, and that it plays once.
#include <gtest/gtest.h>

#include <filesystem>

#include "BattleFieldSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Image.h"
#include "Scripts/Game/Battle/FruitItem.h"
#include "Scripts/Game/Battle/Guide.h"
#include "tools/bundler/BundlePacker.h"

namespace {

// Starts past the loading screen, so a test can enter a battle at once, and reaches the guide
// through the battle's panel.
class GuideFlow : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);
  }
  // Searches inactive objects too, so null means that the guide is gone, not merely hidden, or
  // that there is no battle panel.
  Guide* Shown() const { return panel ? panel->gameObject()->GetComponentInChildren<Guide>(true) : nullptr; }
  // Loads a second record from storage, so the check does not depend on the copy in memory that
  // the game is using.
  static bool Stored() {
    PlayerGeneralData stored;
    stored.Load();
    return stored.isLoadGuide;
  }
};

TEST_F(GuideFlow, ANewPlayersFirstClassicBattlePlaysTheGuideOnceWithoutScoring) {
  Enter(0);
  ASSERT_NE(panel, nullptr);
  Guide* guide = Shown();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(panel->IsGuide());
  EXPECT_TRUE(GameDataMgr::Instance()->generalData.isLoadGuide);
  EXPECT_TRUE(Stored()) << "saved before the guide appears";
  EXPECT_TRUE(guide->guide1->activeSelf());
  EXPECT_FALSE(guide->guide2->activeSelf());

  Seconds(2.05);
  EXPECT_FALSE(guide->guide1->activeSelf());
  EXPECT_TRUE(guide->guide2->activeSelf());
  // By the end of this step 2.05 + 2 = 4.05 s have passed and the demonstration has merged its
  // fruits; the 3 s below bring the total to 7.05 s, just past the guide's end at about 7 s.
  Seconds(2);
  EXPECT_EQ(Score(), 0) << "the demonstration's merge scores nothing";
  EXPECT_TRUE(panel->FruitList().empty()) << "nor is its merged fruit listed";
  Seconds(3);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(panel->IsGuide());

  ASSERT_NE(panel->CurFruit(), nullptr);
  // Taken before the drop and from the fruit in hand, so the expected score fits whichever fruit
  // the battle dealt.
  const int worth = ConstValue::FruitScore.at(panel->CurFruit()->CurFruitId);
  Drop();
  EXPECT_EQ(Score(), worth) << "after the guide the battle scores";

  BattleMgr::Instance()->Restart();
  Frames(2);
  EXPECT_EQ(Shown(), nullptr);
  Home();
  Enter(0);
  EXPECT_EQ(Shown(), nullptr) << "never a second time";
  EXPECT_FALSE(panel->IsGuide());
}

TEST_F(GuideFlow, AHandPlaysTheFingerWhileThePlayersFruitWaitsOutOfSightAndTheFruitsLeaveInAPuff) {
  Enter(0);
  Guide* guide = Shown();
  ASSERT_NE(guide, nullptr);
  Platform::Image* hand = guide->hand.Get();
  ASSERT_NE(hand, nullptr);
  const Platform::Transform* finger = hand->transform();
  const float dropX = guide->newFruit1->transform()->position().x;
  const Platform::Vector3 waiting = panel->spawnPos->position();
  FruitItem* second = guide->newFruit2.Get();
  EXPECT_NEAR(finger->position().x, dropX, 1e-3f) << "it starts on the first drop point";
  EXPECT_NEAR(second->transform()->position().x, waiting.x, 1e-3f) << "the second waits where the player's would";
  FruitItem* own = panel->CurFruit();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->transform()->localScale().x, 0) << "the player's fruit is out of sight";
  // The times below count from the end of the first lift, within a frame of 0.15 s.
  for (int frame = 0; frame < 20 && finger->localScale().x != 1.0f; ++frame) Frames(1);
  ASSERT_EQ(finger->localScale().x, 1.0f) << "lifted as the first fruit drops";

  // Counted from the first lift, the checks fall at 1.03 s, 1.68 s, 2.05 s for the second lift and
  // 2.60 s for the merge. The last two come at 6.80 s, with the guide still up, and at 7.00 s,
  // with it gone.
  Seconds(1.03);
  EXPECT_NEAR(finger->position().x, waiting.x, 1e-3f) << "on the second fruit";
  EXPECT_FLOAT_EQ(finger->localScale().x, Guide::kPressedScale) << "pressing";
  Seconds(0.65);
  EXPECT_NEAR(finger->position().x, dropX, 1e-3f) << "slid over the first drop point";
  EXPECT_NEAR(second->transform()->position().x, dropX, 1e-3f) << "taking the fruit along";
  EXPECT_FLOAT_EQ(finger->localScale().x, Guide::kPressedScale) << "still pressing until the drop";
  Seconds(0.37);
  EXPECT_FLOAT_EQ(finger->localScale().x, 1.0f) << "lifted as the second fruit drops";
  EXPECT_LT(hand->alpha(), 1.0f) << "and fading";
  EXPECT_EQ(own->transform()->localScale().x, 0);
  Seconds(0.55);
  EXPECT_EQ(JuiceBursts(), 1) << "the demonstration's merge";
  EXPECT_EQ(hand->alpha(), 0);

  Seconds(4.2);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(JuiceBursts(), 0);
  Seconds(0.2);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_EQ(JuiceBursts(), 1) << "the merged fruit left in a puff";
  EXPECT_GT(own->transform()->localScale().x, 0) << "the player's fruit pops in";
}

TEST_F(GuideFlow, TheGuideTakesTheTouchesWhileItPlays) {
  Enter(0);
  Frames(20);
  Drop();
  EXPECT_EQ(pointDowns, 0);
  // More than the 7 s or so that the guide takes, so the second drop reaches the battle; the
  // first, 20 frames in, falls within the guide.
  Seconds(7.2);
  Drop();
  EXPECT_EQ(pointDowns, 1);
}

TEST_F(GuideFlow, NoGuideInTheChallengeModeAfterImportedDataOrOverASavedBoard) {
  struct Case {
    const char* name;
    int mode;
    bool hassavedata;
    bool savedBoard;
  };
  // Each case sets one hindrance and leaves the other two off, so a failure points at a single
  // condition.
  for (const Case c :
       {Case{"challenge", 1, false, false}, Case{"imported", 0, true, false}, Case{"saved board", 0, false, true}}) {
    PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
    // Cleared each time, since a guide already marked as seen would also stay away and hide the
    // condition under test.
    record.isLoadGuide = false;
    record.hassavedata = c.hassavedata;
    record.fruitForceStates.clear();
    if (c.savedBoard) {
      FruitForceState state;
      state.fruitId = E_FruitId::Fruit_3;
      state.fruitPositionY = -7.4f;
      record.fruitForceStates.push_back(state);
    }
    Enter(c.mode);
    EXPECT_EQ(Shown(), nullptr) << c.name;
    EXPECT_FALSE(panel->IsGuide()) << c.name;
    EXPECT_FALSE(record.isLoadGuide) << c.name << ": the guide is not used up";
    Home();
  }
  // The first classic battle after all that still has it.
  GameDataMgr::Instance()->generalData.hassavedata = false;
  GameDataMgr::Instance()->generalData.fruitForceStates.clear();
  Enter(0);
  EXPECT_NE(Shown(), nullptr);
}

// The game's own content packed again, without the guide's template.
class GuideMissing : public BattleField {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(FRUITSTACK_STREAMING_ASSETS).parent_path();
    // Works on a copy in the temporary folder, so removing Guide.json leaves the source templates
    // as they are.
    fs::copy(fs::path(FRUITSTACK_SOURCE_DIR) / "Content/Templates", folder.path() + "/templates",
             fs::copy_options::recursive);
    fs::remove(folder.path() + "/templates/uicontrol/Guide.json");
    std::vector<std::string> errors;
    // A fatal failure here makes gtest skip the test body, so the test does not run against a
    // bundle that was not packed.
    ASSERT_TRUE(Tools::BundlePacker::Pack(
        {(built / "content/raw").string(), std::string(FRUITSTACK_SOURCE_DIR) + "/Content/bundles.json",
         folder.path() + "/StreamingAssets", nullptr, false, folder.path() + "/templates"},
        errors))
        << (errors.empty() ? "" : errors.front());
    // Has to come before Boot, or the game would start on the usual bundles and still find the
    // guide.
    Platform::Application::SetStreamingAssetsPath(folder.path() + "/StreamingAssets");
    Boot();
    Seconds(4.5);
  }
  TempDataFolder folder;
};

TEST_F(GuideMissing, WithoutItsTemplateTheFirstBattleScoresAsUsual) {
  Enter(0);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsGuide()) << "nothing would ever end it";
  EXPECT_TRUE(GameDataMgr::Instance()->generalData.isLoadGuide) << "not tried again";
  EXPECT_TRUE(log.Contains("The guide could not be shown; the battle goes on without it"));
  ASSERT_NE(panel->CurFruit(), nullptr);
  const int worth = ConstValue::FruitScore.at(panel->CurFruit()->CurFruitId);
  Drop();
  EXPECT_EQ(Score(), worth);
}

// The scale is 1 up to a ratio of 0.45 and 0.9 from 0.625 on, and falls in a straight line between
// them. For 0.5 that is 1 - 0.1 * 0.05 / 0.175 = 0.9714, and 0.5375, the middle, gives 0.95.
TEST(GuideBackdrop, ScalesWithTheScreenShape) {
  struct Case {
    float ratio;
    float scale;
  };
  for (const Case c : {Case{0.4f, 1.0f}, Case{0.45f, 1.0f}, Case{0.5f, 0.9714f}, Case{0.5375f, 0.95f},
                       Case{0.625f, 0.9f}, Case{0.7f, 0.9f}})
    EXPECT_NEAR(Guide::MapValue(c.ratio), c.scale, 1e-4) << c.ratio;
}

}  // namespace
