#include <cmath>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "Platform/Core/Random.h"

using namespace Platform;

namespace {

class PhysicsScenario : public PhysicsTest {};

// Forty circles of five sizes dropped one by one at random places into a walled box, under the
// game's gravity, settle inside the box: nothing escapes, nothing explodes, nothing sinks into
// another.
TEST_F(PhysicsScenario, FortyRandomDropsSettleInsideTheBox) {
  constexpr float kInner = 2.5f;   // half the inside width
  constexpr float kFloor = -4.5f;  // top of the floor
  Wall("floor", {0, kFloor - 0.5f}, {7, 1});
  Wall("left", {-kInner - 0.5f, 2}, {1, 14});
  Wall("right", {kInner + 0.5f, 2}, {1, 14});

  Random::InitState(20240611);
  const float radii[] = {0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  std::vector<GameObject*> pieces;
  std::vector<float> sizes;
  for (int i = 0; i < 40; ++i) {
    const int size = Random::Range(0, 5);
    const float r = radii[size];
    const float x = Random::Range(-kInner + r, kInner - r);
    GameObject* piece = Ball("piece" + std::to_string(i), {x, 6}, r, 0.3f * static_cast<float>(size + 1));
    Body(piece)->SetGravityScale(4);
    pieces.push_back(piece);
    sizes.push_back(r);
    Frames(15);
  }
  Seconds(20);

  constexpr float kSlack = 0.02f;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Rigidbody2D* body = Body(pieces[i]);
    const Vector2 at = body->position();
    const float r = sizes[i];
    SCOPED_TRACE(pieces[i]->name());
    ASSERT_FALSE(std::isnan(at.x) || std::isnan(at.y) || std::isnan(body->rotation()));
    EXPECT_GE(at.x, -kInner + r - kSlack);
    EXPECT_LE(at.x, kInner - r + kSlack);
    EXPECT_GE(at.y, kFloor + r - kSlack);
    EXPECT_LT(at.y, 6);
    EXPECT_LT(body->velocity().Length(), 0.05f) << "settled";
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const float gap = (Body(pieces[j])->position() - at).Length() - r - sizes[j];
      EXPECT_GT(gap, -0.1f * std::min(r, sizes[j])) << "sinks into " << pieces[j]->name();
    }
  }
}

}  // namespace
