#include "Scripts/Game/Data/FruitForceState.h"

const Platform::FieldTable& FruitForceState::Fields() {
  using F = FruitForceState;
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
