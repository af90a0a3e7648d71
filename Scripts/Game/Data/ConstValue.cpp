/*
 * Defines the game's fixed tables. The two maps are keyed by fruit id and have no entry for None,
 * so a lookup must handle a miss, as FruitParticleObj::BurstScale does.
 */
#include "Scripts/Game/Data/ConstValue.h"

// Initialised in this order, as declared: scales, theme order, scores, gravity.
const std::map<E_FruitId, float> ConstValue::FruitScaleParam = {
    {E_FruitId::Fruit_1, 0.115f}, {E_FruitId::Fruit_2, 0.15f},  {E_FruitId::Fruit_3, 0.2f},
    {E_FruitId::Fruit_4, 0.24f},  {E_FruitId::Fruit_5, 0.28f},  {E_FruitId::Fruit_6, 0.35f},
    {E_FruitId::Fruit_7, 0.44f},  {E_FruitId::Fruit_8, 0.55f},  {E_FruitId::Fruit_9, 0.67f},
    {E_FruitId::Fruit_10, 0.78f}, {E_FruitId::Fruit_11, 0.92f},
};

// Each index 0..9 appears exactly once. The first three, 0, 1 and 8, are the unlocked entries of
// PlayerGeneralData's default themeLockList, so the two lists must change together.
const std::vector<int> ConstValue::ThemeIndexList = {0, 1, 8, 5, 3, 9, 7, 4, 2, 6};

const std::map<E_FruitId, int> ConstValue::FruitScore = {
    {E_FruitId::Fruit_1, 2},  {E_FruitId::Fruit_2, 4},   {E_FruitId::Fruit_3, 6},   {E_FruitId::Fruit_4, 8},
    {E_FruitId::Fruit_5, 10}, {E_FruitId::Fruit_6, 12},  {E_FruitId::Fruit_7, 14},  {E_FruitId::Fruit_8, 16},
    {E_FruitId::Fruit_9, 18}, {E_FruitId::Fruit_10, 20}, {E_FruitId::Fruit_11, 24},
};

const float ConstValue::DefaultGravityScale = 4.0f;
