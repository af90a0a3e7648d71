/*
 * Pins the game's fixed tables and numbers: fruit scales and scores, the theme order, the parsing
 * of fruit ids, the sprite names built from them, and enumeration values. The expected values are
 * written out here a second time, so a change to a table has to be made in both places. Only the
 * sprite name test writes shared state, the theme in the singleton's record.
 */
#include <algorithm>

#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Data/ConstValue.h"
#include "Scripts/Game/Data/GameDataMgr.h"
#include "TestSupport.h"

namespace {

TEST(FruitTables, ScalesAndScoresForEveryFruit) {
  struct Row {
    E_FruitId id;
    float scale;
    int score;
  };
  const Row rows[] = {
      {E_FruitId::Fruit_1, 0.115f, 2},  {E_FruitId::Fruit_2, 0.15f, 4},   {E_FruitId::Fruit_3, 0.2f, 6},
      {E_FruitId::Fruit_4, 0.24f, 8},   {E_FruitId::Fruit_5, 0.28f, 10},  {E_FruitId::Fruit_6, 0.35f, 12},
      {E_FruitId::Fruit_7, 0.44f, 14},  {E_FruitId::Fruit_8, 0.55f, 16},  {E_FruitId::Fruit_9, 0.67f, 18},
      {E_FruitId::Fruit_10, 0.78f, 20}, {E_FruitId::Fruit_11, 0.92f, 24},
  };
  // Together with the lookups of eleven different ids below, a size of eleven rules out any extra
  // entry.
  EXPECT_EQ(ConstValue::FruitScaleParam.size(), 11u);
  EXPECT_EQ(ConstValue::FruitScore.size(), 11u);
  for (const Row& row : rows) {
    // Exact float comparison works because both sides come from a literal and no arithmetic lies
    // between them.
    EXPECT_EQ(ConstValue::FruitScaleParam.at(row.id), row.scale) << FruitIdName(row.id);
    EXPECT_EQ(ConstValue::FruitScore.at(row.id), row.score) << FruitIdName(row.id);
  }
  EXPECT_FALSE(ConstValue::FruitScaleParam.contains(E_FruitId::None));
  EXPECT_FALSE(ConstValue::FruitScore.contains(E_FruitId::None));
  EXPECT_EQ(ConstValue::DefaultGravityScale, 4.0f);
}

TEST(FruitTables, ThemeOrderIsAPermutationWithTheOwnedThemesFirst) {
  const std::vector<int>& order = ConstValue::ThemeIndexList;
  EXPECT_EQ(order, (std::vector<int>{0, 1, 8, 5, 3, 9, 7, 4, 2, 6}));
  // Sorting a copy shows that 0 to 9 each occur once. This still catches a doubled or dropped
  // theme when the list above is edited together with the table.
  std::vector<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
}

TEST(FruitIds, NamesAndNumbersParse) {
  struct Case {
    const char* text;
    std::optional<E_FruitId> id;
  };
  // Both the name and the number from 0 to 11 are accepted. Names are case sensitive and must
  // match to the end, so "fruit_3" and "Fruit_3x" fail. A failed parse gives nullopt, which is
  // distinct from the valid id None.
  const Case cases[] = {
      {"None", E_FruitId::None},
      {"Fruit_1", E_FruitId::Fruit_1},
      {"Fruit_11", E_FruitId::Fruit_11},
      {"7", E_FruitId::Fruit_7},
      {"0", E_FruitId::None},
      {"Fruit_12", std::nullopt},
      {"Fruit_0", std::nullopt},
      {"12", std::nullopt},
      {"-1", std::nullopt},
      {"", std::nullopt},
      {"fruit_3", std::nullopt},
      {"Fruit_3x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFruitId(c.text), c.id) << "'" << c.text << "'";
  EXPECT_EQ(FruitIdName(E_FruitId::Fruit_7), "Fruit_7");
  EXPECT_EQ(FruitIdName(E_FruitId::None), "None");
}

TEST(FruitSprites, NameComesFromTheThemeAndTheId) {
  PlayerGeneralData& record = GameDataMgr::Instance()->generalData;
  struct Case {
    int theme;
    E_FruitId id;
    const char* name;
  };
  // The record counts themes from 0 and the sprite names from 1, so theme 4 with Fruit_11 gives
  // "fruit_5_11".
  const Case cases[] = {{0, E_FruitId::Fruit_3, "fruit_1_3"},
                        {4, E_FruitId::Fruit_11, "fruit_5_11"},
                        {9, E_FruitId::Fruit_11, "fruit_10_11"}};
  for (const Case& c : cases) {
    // GetFruitImgName takes only the id and finds the theme in the record, so the theme has to be
    // set before the call.
    record.themeid = c.theme;
    EXPECT_EQ(BattleMgr::Instance()->GetFruitImgName(c.id), c.name);
  }
}

}  // namespace

#include "Scripts/Framework/EventCenter/E_EventType.h"
#include "Scripts/Game/Battle/E_GameState.h"
#include "Scripts/Game/Scene/E_WatermelonScene.h"

namespace {

// Saved data and other parts rely on these numbers.
TEST(EnumerationValues, StayAsGiven) {
  // A sample from several places in the enumerations: an enumerator inserted ahead of one of these
  // would shift its number if the values are implicit.
  EXPECT_EQ(static_cast<int>(E_EventType::E_SceneLoadChange), 1);
  EXPECT_EQ(static_cast<int>(E_EventType::E_GameState_Init), 5);
  EXPECT_EQ(static_cast<int>(E_EventType::E_FreshSkinPanel), 14);
  EXPECT_EQ(static_cast<int>(E_EventType::E_AddFruit), 20);
  EXPECT_EQ(static_cast<int>(E_GameState::Lose), 5);
  EXPECT_EQ(static_cast<int>(E_GameRunningState::Play), 2);
  struct Scene {
    E_WatermelonScene id;
    int value;
    const char* name;
  };
  for (const Scene& s : {Scene{E_WatermelonScene::None, 0, "None"}, Scene{E_WatermelonScene::Entry, 1, "Entry"},
                         Scene{E_WatermelonScene::Lobby, 2, "Lobby"}, Scene{E_WatermelonScene::Game, 3, "Game"}}) {
    EXPECT_EQ(static_cast<int>(s.id), s.value);
    EXPECT_EQ(WatermelonSceneName(s.id), s.name);
  }
}

}  // namespace
