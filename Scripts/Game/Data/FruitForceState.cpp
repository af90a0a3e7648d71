/*
 * Lists the stored fields of a saved fruit and checks its floats before they go to the physics.
 * The name that the check returns tells the caller whether a value fails, and which one.
 */
#include "Scripts/Game/Data/FruitForceState.h"

#include "Scripts/Game/Data/StoredNumber.h"

const Platform::FieldTable& FruitForceState::Fields() {
  using F = FruitForceState;
  // Built at the first call and kept for the run. The strings are the stored names, so changing
  // one, even "fruitRotarion", cuts the field off from values saved before.
  static const Platform::RecordFields<F> table = Platform::RecordFields<F>()
                                                     .Add("fruitId", &F::fruitId)
                                                     .Add("order", &F::order)
                                                     .Add("fruitPositionX", &F::fruitPositionX)
                                                     .Add("fruitPositionY", &F::fruitPositionY)
                                                     .Add("fruitRotarion", &F::fruitRotarion)
                                                     .Add("velocityX", &F::velocityX)
                                                     .Add("velocityY", &F::velocityY)
                                                     .Add("angularVelocity", &F::angularVelocity);
  return table;
}

std::pair<const char*, float> FruitForceState::UnusableNumber() const {
  const std::pair<const char*, float> numbers[] = {
      {"fruitPositionX", fruitPositionX}, {"fruitPositionY", fruitPositionY}, {"fruitRotarion", fruitRotarion},
      {"velocityX", velocityX},           {"velocityY", velocityY},           {"angularVelocity", angularVelocity}};
  // The first failure in array order is returned: with a NaN velocityX and an infinite velocityY
  // the result names velocityX.
  for (const auto& number : numbers)
    if (!IsUsableStoredNumber(number.second)) return number;
  return {nullptr, 0.0f};
}
