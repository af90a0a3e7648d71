#pragma once
#include <utility>

#include "Platform/Core/FieldTable.h"
#include "Scripts/Game/Data/E_FruitId.h"

// The saved physical state of one fruit of a saved board; field names are stored as they stand.
struct FruitForceState {
  E_FruitId fruitId = E_FruitId::None;
  // The play field's stamp: of two merging fruits the lower order keeps its place.
  int order = 0;
  // Rigid body position, world units.
  float fruitPositionX = 0;
  float fruitPositionY = 0;
  // Rigid body rotation, degrees.
  float fruitRotarion = 0;
  // Linear velocity, world units per second.
  float velocityX = 0;
  float velocityY = 0;
  // Angular velocity, degrees per second.
  float angularVelocity = 0;

  bool operator==(const FruitForceState&) const = default;

  // The first of the numbers that the physics cannot take (IsUsableStoredNumber), as
  // {field name, value}; {nullptr, 0} when all of them can be restored.
  std::pair<const char*, float> UnusableNumber() const;

  // The stored fields, in this order.
  static const Platform::FieldTable& Fields();
};
