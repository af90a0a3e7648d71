#pragma once
// The box and the starting places of the physics benchmarks, shared by the game's benchmarks
// and the raw Box2D floor so that both step the same bodies.

namespace benchboard {

// The box: the canvas's width (1080 canvas units) wide, tall enough for 120 fruits in rows.
constexpr float kBoxWidth = 10.8f;
constexpr float kBoxHeight = 30.0f;
// The top of the floor, world units.
constexpr float kFloorY = -9.0f;
// Fruits a row when the box is filled from the floor up, and the height of a row.
constexpr int kPerRow = 8;
constexpr float kRowHeight = 1.3f;

struct Place {
  float x;
  float y;
};

// Where fruit i starts: rows filling the box from the floor up.
constexpr Place StartPlace(int i) {
  const float x = -kBoxWidth / 2 + 0.7f + static_cast<float>(i % kPerRow) * (kBoxWidth - 1.4f) / (kPerRow - 1);
  const float y = kFloorY + 0.6f + static_cast<float>(i / kPerRow) * kRowHeight;
  return {x, y};
}

// The size of fruit i of a resting box: 1..6 in turn, so neighbours rarely match.
constexpr int RestingSize(int i) { return 1 + i % 6; }

}  // namespace benchboard
