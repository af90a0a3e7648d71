// Leaving through the home button saves the mode's board; the next battle of that mode rebuilds it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>

#include "BattleFieldSupport.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Scripts/Game/Battle/FruitItem.h"

namespace {

// Boots past the loading screen but enters no battle, so that each test can first write the saved
// board into the record that Enter() rebuilds from.
class BoardRestore : public BattleField {
 protected:
  void SetUp() override {
    Boot();
    Seconds(4.5);
    GameDataMgr::Instance()->generalData.isLoadGuide = true;
  }
  static std::vector<FruitForceState> Board(int count) {
    // A loose pile of the four smallest sizes, each moving and turning, no two touching.
    std::vector<FruitForceState> board;
    for (int i = 0; i < count; ++i) {
      FruitForceState state;
      // Sizes cycle through 1 to 4, and each row of six is shifted by one more: row 0 is 1, 2, 3,
      // 4, 1, 2 and row 1 is 4, 1, 2, 3, 4, 1. No fruit has its own size directly beside or above
      // it, which would invite a merge once the pile moves.
      state.fruitId = static_cast<E_FruitId>(1 + (i + i / 6) % 4);
      // Orders go up in threes, 0, 3, 6, so a stamp taken from the index by mistake would show.
      state.order = 3 * i;
      // Six columns from -4.2 to 4.05, with a new row 1.7 higher after each sixth fruit.
      state.fruitPositionX = -4.2f + static_cast<float>(i % 6) * 1.65f;
      state.fruitPositionY = -7.0f + static_cast<float>(i / 6) * 1.7f;
      // Spreads the angles over -180 to 179 degrees; fruit 22, for one, gives 374 % 360 - 180 =
      // -166.
      state.fruitRotarion = static_cast<float>(i * 17 % 360) - 180;
      state.velocityX = 0.1f * static_cast<float>(i % 5) - 0.2f;
      state.velocityY = -0.05f * static_cast<float>(i % 3);
      state.angularVelocity = static_cast<float>(i % 7) * 4 - 12;
      board.push_back(state);
    }
    return board;
  }
  // A rebuilt board's stamps are its own (ExpectRestoredStamps); a saved one holds them as they were.
  enum class Stamps { AsSaved, Restored };
  // Compares two boards entry by entry, so their list order has to match as well. The angles get a
  // looser tolerance than positions and speeds.
  static void ExpectBoard(const std::vector<FruitForceState>& live, const std::vector<FruitForceState>& saved,
                          Stamps stamps = Stamps::Restored) {
    // A size mismatch ends only this helper, before it could index past the shorter list; the
    // calling test goes on.
    ASSERT_EQ(live.size(), saved.size());
    if (stamps == Stamps::Restored) ExpectRestoredStamps(live, saved);
    for (size_t i = 0; i < live.size(); ++i) {
      const FruitForceState& s = saved[i];
      const FruitForceState& f = live[i];
      EXPECT_EQ(f.fruitId, s.fruitId) << i;
      if (stamps == Stamps::AsSaved) {
        EXPECT_EQ(f.order, s.order) << i;
      }
      EXPECT_NEAR(f.fruitPositionX, s.fruitPositionX, 1e-4) << i;
      EXPECT_NEAR(f.fruitPositionY, s.fruitPositionY, 1e-4) << i;
      EXPECT_NEAR(f.fruitRotarion, s.fruitRotarion, 1e-3) << i;
      EXPECT_NEAR(f.velocityX, s.velocityX, 1e-4) << i;
      EXPECT_NEAR(f.velocityY, s.velocityY, 1e-4) << i;
      EXPECT_NEAR(f.angularVelocity, s.angularVelocity, 1e-3) << i;
    }
  }
  // Restored stamps keep the saved fruits' relative age (equal stays equal) and all lie below the
  // next drop's stamp, the last saved order + 1.
  static void ExpectRestoredStamps(const std::vector<FruitForceState>& live,
                                   const std::vector<FruitForceState>& saved) {
    ASSERT_EQ(live.size(), saved.size());
    for (size_t i = 0; i < live.size(); ++i) {
      EXPECT_LE(live[i].order, saved.back().order) << i;
      // Each pair is compared both ways round. Equal saved orders give false twice, which only
      // equal live stamps can match.
      for (size_t j = 0; j < live.size(); ++j)
        EXPECT_EQ(live[i].order < live[j].order, saved[i].order < saved[j].order) << i << " against " << j;
    }
  }
};

TEST_F(BoardRestore, AThirtyFruitBoardComesBackExactlyAsTheHomeButtonLeftIt) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.fruitForceStates = Board(30);
  record.newFruitId = E_FruitId::Fruit_2;
  record.normalGameScore = 321;
  Enter(0);
  // Compares the board captured at the start, not the live one: at 0.2 units a second a single
  // frame moves a fruit about 0.003, far beyond the tolerance.
  ExpectBoard(atStart, record.fruitForceStates);
  EXPECT_EQ(scoreAtStart, 321);
  ASSERT_NE(panel->CurFruit(), nullptr);
  EXPECT_EQ(panel->CurFruit()->CurFruitId, E_FruitId::Fruit_2);
  EXPECT_FLOAT_EQ(panel->CurFruit()->transform()->localScale().x,
                  ConstValue::FruitScaleParam.at(E_FruitId::Fruit_2) * GameDataMgr::Instance()->fruitscale)
      << "the waiting fruit is back at full size";
  for (FruitItem* fruit : panel->FruitList()) {
    EXPECT_FALSE(fruit->isLock);
    EXPECT_FLOAT_EQ(fruit->rig2D->gravityScale(), ConstValue::DefaultGravityScale) << "no release pull";
  }

  // The pile moves on; the home button saves it as it stands and the return rebuilds that.
  Seconds(1.5);
  const FruitItem* waiting = panel->CurFruit();
  ASSERT_NE(waiting, nullptr);
  const E_FruitId waitingId = waiting->CurFruitId;
  // Captured before Home(), which takes the board off the field.
  const std::vector<FruitForceState> standing = Capture(*panel);
  const int score = Score();
  Home();
  EXPECT_EQ(record.newFruitId, waitingId);
  // Here the stamps must match exactly, because saving copies them; only a rebuild may renumber
  // them.
  ExpectBoard(record.fruitForceStates, standing, Stamps::AsSaved);
  Enter(0);
  ExpectBoard(atStart, standing);
  EXPECT_EQ(record.normalGameScore, score);
  EXPECT_EQ(scoreAtStart, score);
  EXPECT_EQ(panel->CurFruit()->CurFruitId, waitingId);
  Drop();
  EXPECT_EQ(panel->FruitList().back()->Order, standing.back().order + 1) << "stamps go on from the last saved";
}

TEST_F(BoardRestore, ASavedFruitWithNoSizeIsLeftOutWithALogLine) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.fruitForceStates = Board(3);
  // Spoils the middle fruit, so the test also shows that the ones before and after it keep their
  // sequence.
  record.fruitForceStates[1].fruitId = E_FruitId::None;
  Enter(0);
  ASSERT_EQ(atStart.size(), 2u);
  EXPECT_NEAR(atStart[0].fruitPositionX, record.fruitForceStates[0].fruitPositionX, 1e-4);
  EXPECT_NEAR(atStart[1].fruitPositionX, record.fruitForceStates[2].fruitPositionX, 1e-4);
  EXPECT_TRUE(log.Contains("The saved board's fruit 1 has no size; it is left out"));
  Drop();
  // The numbering follows the last saved entry even though a fruit was left out: the orders were
  // 0, 3 and 6, so the drop gets 7.
  EXPECT_EQ(panel->FruitList().back()->Order, record.fruitForceStates.back().order + 1);
}

TEST_F(BoardRestore, EachModeKeepsItsOwnBoardWaitingFruitAndScore) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  Enter(0);
  Seconds(0.5);
  Drop();
  Seconds(1);
  Drop();
  Seconds(1);
  const int classicScore = Score();
  Home();
  // A copy, taken so that the classic board can still be compared after the challenge game has
  // been saved into the same record.
  const std::vector<FruitForceState> classic = record.fruitForceStates;
  ASSERT_EQ(classic.size(), 2u);
  EXPECT_TRUE(record.fruitChallengeForceStates.empty());

  Enter(1);
  EXPECT_TRUE(panel->FruitList().empty()) << "the challenge board is its own";
  EXPECT_EQ(Score(), 0);
  Seconds(0.5);
  Drop();
  Seconds(1);
  Home();
  ASSERT_EQ(record.fruitChallengeForceStates.size(), 1u);
  // Only the count is checked here; the contents are compared when the classic board is rebuilt
  // below.
  EXPECT_EQ(record.fruitForceStates.size(), classic.size()) << "the classic board is untouched";
  EXPECT_EQ(record.normalGameScore, classicScore);

  Enter(0);
  ExpectBoard(atStart, classic);
  EXPECT_EQ(Score(), classicScore);
}

TEST_F(BoardRestore, TheSeesawStartsFromTheRecordAndIsLevelAfterEveryExitAndRestart) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  record.seeswaAngle = 7;
  record.seeswaAngularVelocity = -3;
  float angle = 0;
  float spin = 0;
  Listen();
  // Reads the plank inside the Playing event, before a frame can turn it. The listener writes to
  // locals of this test through references, so it must not be called once the test has returned.
  // It runs again on the restart below and refreshes both values.
  EventCenter::Instance()->AddEventListener(E_EventType::E_GameState_Playing, Callback<>::Bind(this, [&] {
                                              UIMgr::Instance()->GetPanel<BattlePanel>([&](BattlePanel* p) {
                                                auto* plank = p->seeswaObj->transform()->Find("seesawImg");
                                                auto* body = plank->gameObject()->GetComponent<Platform::Rigidbody2D>();
                                                angle = body->rotation();
                                                spin = body->angularVelocity();
                                              });
                                            }));
  Enter(1);
  EXPECT_NEAR(angle, 7, 1e-4);
  EXPECT_NEAR(spin, -3, 1e-4);
  // Kept for the check after the restart, which relies on the same plank serving both battles.
  auto* body = panel->seeswaObj->transform()->Find("seesawImg")->gameObject()->GetComponent<Platform::Rigidbody2D>();
  Home();
  // Leaving stores a level seesaw at rest, not the tilt it had at that moment.
  EXPECT_EQ(record.seeswaAngle, 0);
  EXPECT_EQ(record.seeswaAngularVelocity, 0);

  // Home() has just zeroed the record, so a tilt is put back to give the restart something to
  // clear.
  record.seeswaAngle = 9;
  Enter(1);
  BattleMgr::Instance()->Restart();
  EXPECT_EQ(record.seeswaAngle, 0);
  EXPECT_NEAR(angle, 0, 1e-4) << "a restart levels the plank";
  EXPECT_NEAR(body->rotation(), 0, 1e-4);
}

TEST_F(BoardRestore, ThePlankTipsUnderWeightWithinItsLimits) {
  // Three large fruits stacked over the left half of a level plank.
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  for (int i = 0; i < 3; ++i) {
    FruitForceState s;
    // Sizes 5, 6 and 7 all differ, so none of the three can merge and the count stays at 3.
    s.fruitId = static_cast<E_FruitId>(5 + i);
    s.order = i;
    s.fruitPositionX = -3.5f;
    // The fruits are stacked at heights -5, -3 and -1, all at the same place along the plank.
    s.fruitPositionY = -5.0f + static_cast<float>(i) * 2.0f;
    record.fruitChallengeForceStates.push_back(s);
  }
  Enter(1);
  auto* body = panel->seeswaObj->transform()->Find("seesawImg")->gameObject()->GetComponent<Platform::Rigidbody2D>();
  // The plank has to start level, or a tilt found later would not be due to the weight.
  ASSERT_NEAR(body->rotation(), 0, 1e-4);
  Seconds(3);
  EXPECT_GT(body->rotation(), 5) << "counter-clockwise: the left end goes down";
  // Box2D lets a loaded limit give by its angular slop, 2 degrees.
  EXPECT_LE(body->rotation(), 14) << "within the hinge's limit";
  EXPECT_EQ(panel->FruitList().size(), 3u) << "nothing slips past the plank's ends";
}

TEST_F(BoardRestore, RestoredStampsKeepTheirAgeAndStayBelowTheNextDrop) {
  // Orders as boards leave them: a merged fruit keeps its older stamp but is listed last.
  struct Case {
    const char* what;
    // The saved orders, in list order.
    std::vector<int> orders;
    // The stamps expected on the rebuilt board, in the same list order.
    std::vector<int> stamps;
    // The stamp the first new drop should get.
    int nextDrop;
  };
  // Distinct orders are ranked, and the ranks are laid out to end at the last entry's order. For
  // 10, 27, 25 the last is 25, so the three ranks take 23, 24 and 25: 10 becomes 23, 25 becomes 24
  // and 27 becomes 25, and the next drop gets 26. Equal orders share a rank, so 4, 4, 2 needs only
  // 1 and 2. In the last case the stamps start from 0 instead.
  const std::vector<Case> cases = {
      {"after merges", {10, 27, 25}, {23, 25, 24}, 26},
      {"the oldest last", {10, 27, 25, 3}, {1, 3, 2, 0}, 4},
      {"newest last", {0, 3, 8}, {6, 7, 8}, 9},
      {"equal orders", {4, 4, 2}, {2, 2, 1}, 3},
      {"at the ends of the int range", {INT_MAX, INT_MIN, INT_MAX - 1}, {2, 0, 1}, 3},
  };
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.fruitForceStates = Board(static_cast<int>(c.orders.size()));
    // Board() supplies the sizes and places; only its orders are replaced.
    for (size_t i = 0; i < c.orders.size(); ++i) record.fruitForceStates[i].order = c.orders[i];
    Enter(0);
    std::vector<int> stamps;
    for (const FruitForceState& fruit : atStart) stamps.push_back(fruit.order);
    EXPECT_EQ(stamps, c.stamps);
    Drop();
    EXPECT_EQ(panel->FruitList().back()->Order, c.nextDrop);
    // Leaving saves the board, dropped fruit included, over the list. The next case therefore
    // builds its own from the beginning.
    Home();
  }
  EXPECT_TRUE(
      log.Contains("The saved board's order 2147483646 is out of range; its fruits are stamped from 0 in the "
                   "same order"));
}

TEST_F(BoardRestore, AMergeOfANewFruitWithAnOlderRestoredOneKeepsTheOlderOnesPlace) {
  // A board that has had merges: the grape (order 25) was made from two older fruits and is
  // listed after the orange dropped later (order 27), so the last entry's order + 1, the next
  // drop's stamp, is 26. The orange rests on the floor under the drop point.
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  // Builds a motionless fruit near the floor. Size, age and place along the floor are what differ
  // between the three.
  const auto fruit = [](E_FruitId id, int order, float x) {
    FruitForceState state;
    state.fruitId = id;
    state.order = order;
    state.fruitPositionX = x;
    state.fruitPositionY = -7.5f;
    return state;
  };
  record.fruitForceStates = {fruit(E_FruitId::Fruit_3, 10, -4.0f), fruit(E_FruitId::Fruit_5, 27, 0.0f),
                             fruit(E_FruitId::Fruit_2, 25, 4.0f)};
  // The waiting fruit has the same size as the orange below it, so the drop makes them merge.
  record.newFruitId = E_FruitId::Fruit_5;
  Enter(0);
  Seconds(0.5);
  // The rebuilt board keeps the saved list order, so the orange is still the second entry.
  const FruitItem* orange = panel->FruitList()[1];
  // The height is copied now, because the merge takes the orange off the board.
  const float orangeY = orange->position().y;
  FruitItem* made = nullptr;
  Platform::Vector2 madeAt;
  EventCenter::Instance()->AddEventListener(E_EventType::E_AddFruit,
                                            Callback<FruitItem*>::Bind(this, [&](FruitItem* f) {
                                              made = f;
                                              // The place is read as the fruit is added; two
                                              // seconds later it may have moved.
                                              madeAt = f->position();
                                            }));
  Drop();
  Seconds(2);
  ASSERT_NE(made, nullptr) << "the two oranges merged";
  EXPECT_EQ(made->CurFruitId, E_FruitId::Fruit_6);
  EXPECT_NEAR(madeAt.y, orangeY, 0.2f) << "at the restored orange's place on the floor, not the dropped one's";
  // The restored orders 10, 27, 25 become stamps 23, 25, 24, so the orange has 25 and the dropped
  // fruit 26. Had the orange kept its 27, the dropped fruit would have counted as the older one,
  // and the merge would have taken its place and stamp.
  EXPECT_LT(made->Order, 26) << "with the restored orange's stamp";
}

// A store written with numbers the physics cannot take, as damaged data leaves it: NULL reads as
// NaN, a REAL beyond the float range as infinity.
class StoredBoardNumbers : public BattleField {
 protected:
  // The entry's index and the field's part follow this prefix; EntryKey puts them together.
  static constexpr const char* kBoardKey = "PlayerGeneralData_PlayerGeneralData_List`1_fruitForceStates";
  static constexpr const char* kRecordKey = "PlayerGeneralData_PlayerGeneralData_Single_";

  // Saves `record`, then writes `value` (SQL) into the stored float `key`.
  static void Store(const PlayerGeneralData& record, const std::vector<std::pair<std::string, std::string>>& values) {
    // Saving first creates the keys, since the UPDATE below can only change rows that exist.
    record.Save();
    // The store is closed before its file is edited through a second connection, so the next use
    // has to read the edited values.
    Platform::PlayerPrefs::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Platform::PlayerPrefs::FilePath().c_str(), &db), SQLITE_OK);
    for (const auto& [key, value] : values) {
      // The value goes in as an SQL literal, so NULL and 1e39 are stored as a null and a REAL and
      // not as text.
      const std::string sql = "UPDATE prefs SET value = " + value + " WHERE key = '" + key + "'";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
      // An UPDATE that matches no row succeeds too, so the count is what catches a misspelled key.
      ASSERT_EQ(sqlite3_changes(db), 1) << key;
    }
    sqlite3_close(db);
  }
  static std::string EntryKey(int entry, const char* field) {
    return std::string(kBoardKey) + std::to_string(entry) + "_FruitForceState_Single_" + field;
  }
};

TEST_F(StoredBoardNumbers, AFruitWithANumberThePhysicsCannotTakeIsLeftOutAndTheRestComesBackAsSaved) {
  // Fruits 1 to 7 each carry one unusable number; fruits 0 and 8 odd ones that the physics takes.
  struct Bad {
    const char* field;
    // The SQL literal written to the store.
    const char* stored;
    // How the log prints the number once it is read as a float: 1e39 exceeds the largest float,
    // about 3.4e38, and becomes inf.
    const char* logged;
  };
  // 3e38 and -3e38 still fit a float and stay finite, so a test for NaN and infinity alone would
  // let them through.
  const std::vector<Bad> bad = {
      {"fruitPositionX", "NULL", "nan"},     {"fruitPositionY", "1e39", "inf"}, {"fruitRotarion", "-1e39", "-inf"},
      {"velocityX", "NULL", "nan"},          {"velocityY", "3e38", "3e+38"},    {"angularVelocity", "1e39", "inf"},
      {"fruitPositionX", "-3e38", "-3e+38"},
  };
  // A record of the test's own, written to the store before Boot(), so the values take the whole
  // way through loading.
  PlayerGeneralData record;
  record.isLoadOldData = true;  // the first lobby would empty the boards
  record.isLoadGuide = true;
  for (int i = 0; i < 9; ++i) {
    FruitForceState state;
    // Sizes cycle through 1 to 3 and heights alternate between -7 and -5, so neighbours always
    // differ in size.
    state.fruitId = static_cast<E_FruitId>(1 + i % 3);
    state.order = i;
    state.fruitPositionX = -4.0f + static_cast<float>(i);
    state.fruitPositionY = -7.0f + static_cast<float>(i % 2) * 2;
    record.fruitForceStates.push_back(state);
  }
  FruitForceState& far = record.fruitForceStates[0];
  far.fruitPositionX = -40;  // well outside the box
  // Twenty full turns and half a degree; it has to come back as it is, not wrapped into one turn.
  far.fruitRotarion = 7200.5f;
  far.angularVelocity = -90000;
  FruitForceState& fast = record.fruitForceStates[8];
  fast.velocityX = 250;
  fast.velocityY = -1e4f;
  std::vector<std::pair<std::string, std::string>> values;
  for (size_t i = 0; i < bad.size(); ++i)
    values.emplace_back(EntryKey(static_cast<int>(i) + 1, bad[i].field), bad[i].stored);
  // The loop above paired bad number i with fruit i + 1, which leaves fruits 0 and 8 as they were.
  Store(record, values);

  Boot();
  Seconds(4.5);
  Enter(0);
  // Nine fruits less the seven with a bad number.
  ASSERT_EQ(atStart.size(), 2u) << "only the fruits the physics can take";
  for (size_t i = 0; i < bad.size(); ++i)
    EXPECT_TRUE(log.Contains("The saved board's fruit " + std::to_string(i + 1) + " has an unusable " + bad[i].field +
                             " (" + bad[i].logged + "); it is left out"))
        << i;
  EXPECT_EQ(atStart[0].fruitPositionX, -40);
  EXPECT_NEAR(atStart[0].fruitRotarion, 7200.5f, 1e-2);
  // Floats near 90000 lie about 0.008 apart, hence the wide tolerance.
  EXPECT_NEAR(atStart[0].angularVelocity, -90000, 1);
  // The second survivor is fruit 8, saved at -4 + 8 = 4.
  EXPECT_NEAR(atStart[1].fruitPositionX, 4.0f, 1e-4);
  EXPECT_EQ(atStart[1].velocityX, 250);
  EXPECT_EQ(atStart[1].velocityY, -1e4f);
  Seconds(2);  // the physics runs on them
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing);
}

TEST_F(StoredBoardNumbers, ASeesawAngleThePhysicsCannotTakeStartsLevelAndAtRest) {
  PlayerGeneralData record;
  record.isLoadOldData = true;
  record.isLoadGuide = true;
  record.seeswaAngle = 1;
  record.seeswaAngularVelocity = 1;
  // The angle will read as NaN and the angular velocity as minus infinity, so each of the two
  // checks meets a different kind of bad number.
  Store(record, {{std::string(kRecordKey) + "seeswaAngle", "NULL"},
                 {std::string(kRecordKey) + "seeswaAngularVelocity", "-1e39"}});
  Boot();
  Seconds(4.5);
  Enter(1);
  auto* plank = panel->seeswaObj->transform()->Find("seesawImg")->gameObject()->GetComponent<Platform::Rigidbody2D>();
  EXPECT_NEAR(plank->rotation(), 0, 1e-3) << "level, give or take what the first frames did";
  EXPECT_NEAR(plank->angularVelocity(), 0, 1e-3);
  // The record is corrected along with the plank, so a later save does not carry the bad numbers
  // on.
  EXPECT_EQ(GameDataMgr::Instance()->generalData.seeswaAngle, 0) << "the record holds it level too";
  EXPECT_EQ(GameDataMgr::Instance()->generalData.seeswaAngularVelocity, 0);
  EXPECT_TRUE(log.Contains("The saved seesaw angle (nan) is unusable; the seesaw starts level"));
  EXPECT_TRUE(log.Contains("The saved seesaw angular velocity (-inf) is unusable; the seesaw starts at rest"));
  // A second of physics shows that the plank can be simulated and the battle goes on.
  Seconds(1);
  EXPECT_EQ(BattleMgr::Instance()->CurState(), E_GameState::Playing);
}

}  // namespace
