#pragma once
#include "Platform/Core/Vector2.h"
#include "Scripts/Game/Data/E_FruitId.h"

// What a board capture reads of a fruit on the board: its id and order, and the state of its
// rigid body. The fruit item implements it over its Rigidbody2D.
class IFruitBody {
 public:
  virtual ~IFruitBody() = default;

  virtual E_FruitId fruitId() const = 0;
  // The play field's order stamp.
  virtual int order() const = 0;
  // Rigid body position, world units.
  virtual Platform::Vector2 position() const = 0;
  // Rigid body rotation, degrees.
  virtual float rotation() const = 0;
  // Linear velocity, world units per second.
  virtual Platform::Vector2 velocity() const = 0;
  // Angular velocity, degrees per second.
  virtual float angularVelocity() const = 0;
};
