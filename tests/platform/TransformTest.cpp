/*
 * Checks that transforms turn local values into world values and back correctly, and stay correct
 * after any of the listed changes to a tree. Simple cases compare with positions worked out by
 * hand, within a tolerance. The stricter ones ask for exact results: a tree read before a change
 * must match a fresh one, and walks through the parents must match the plain arithmetic written
 * out here, bit for bit. The last tests cover reparenting, sibling order and lookup by name or
 * path.
 */
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/SameBits.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

class Transforms : public EngineTest {};

// Compares x and y only; z plays no part.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(Transforms, WorldPositionComposesParentsMoveTurnAndScale) {
  Transform* parent = GameObject::Create("parent")->transform();
  parent->SetLocalPosition({10, 0});
  parent->SetLocalRotation(90);
  parent->SetLocalScale({2, 2, 1});
  Transform* child = GameObject::Create("child", parent)->transform();
  child->SetLocalPosition({1, 0});

  // Each level scales, then turns, then moves: (1, 0) becomes (2, 0), a turn by 90 makes it (0,
  // 2), and the parent's position brings it to (10, 2).
  ExpectNear(child->position(), {10, 2});
  EXPECT_FLOAT_EQ(child->rotation(), 90);
  EXPECT_FLOAT_EQ(child->lossyScale().x, 2);
  ExpectNear(parent->InverseTransformPoint({10, 2}), {1, 0});

  child->SetPosition({6, 0});
  ExpectNear(child->position(), {6, 0});
  // The same steps undone in reverse: (6, 0) less (10, 0) is (-4, 0), turned back by 90 it is (0,
  // 4), and halved it is (0, 2).
  ExpectNear(child->localPosition(), {0, 2});
}

// A small tree whose world values all differ from their local ones: top > middle > leaf, and a
// second top to move the middle under.
struct Tree {
  Transform* top;
  Transform* middle;
  Transform* leaf;
  Transform* other;
};

// Gives the same numbers on every call, so two trees differ only by what is done to them
// afterwards. The scales of top and middle are uneven and the turns are no right angles, so steps
// taken in a wrong order change the result.
Tree MakeTree() {
  Tree tree;
  tree.top = GameObject::Create("top")->transform();
  tree.top->SetLocalPosition({3.1f, -2.7f});
  tree.top->SetLocalRotation(33.3f);
  tree.top->SetLocalScale({0.7f, 1.3f, 1});
  tree.middle = GameObject::Create("middle", tree.top)->transform();
  tree.middle->SetLocalPosition({-1.9f, 4.4f});
  tree.middle->SetLocalRotation(-71.9f);
  tree.middle->SetLocalScale({1.1f, 0.9f, 1});
  tree.leaf = GameObject::Create("leaf", tree.middle)->transform();
  tree.leaf->SetLocalPosition({0.37f, 0.61f});
  tree.leaf->SetLocalRotation(12.5f);
  tree.other = GameObject::Create("other")->transform();
  tree.other->SetLocalPosition({-8.3f, 1.7f});
  tree.other->SetLocalRotation(101.1f);
  return tree;
}

struct WorldPose {
  Vector3 position;
  float rotation;
  Vector3 scale;
};

WorldPose PoseOf(const Transform* t) { return {t->position(), t->rotation(), t->lossyScale()}; }

// Allows no tolerance: both trees hold the same local values, so any difference means that a kept
// value is out of date or was worked out in another way.
void ExpectSameBits(const WorldPose& kept, const WorldPose& walked, const std::string& change) {
  SCOPED_TRACE(change);
  EXPECT_EQ(kept.position, walked.position);
  EXPECT_EQ(kept.rotation, walked.rotation);
  EXPECT_EQ(kept.scale, walked.scale);
}

TEST_F(Transforms, KeptWorldValuesFollowEveryChangeAboveAndAreExactlyTheWalk) {
  struct Change {
    std::string name;
    std::function<void(Tree&)> apply;
  };
  const std::vector<Change> changes = {
      {"the top moved",
       [](Tree& t) {
         t.top->SetLocalPosition({-0.3f, 9.9f});
       }},
      {"the top turned", [](Tree& t) { t.top->SetLocalRotation(-44.4f); }},
      {"the top scaled",
       [](Tree& t) {
         t.top->SetLocalScale({2.3f, 0.4f, 1});
       }},
      {"the middle placed in the world",
       [](Tree& t) {
         t.middle->SetPosition({5.5f, 6.6f});
       }},
      {"the middle turned in the world", [](Tree& t) { t.middle->SetRotation(200.2f); }},
      {"the middle under another, keeping its place", [](Tree& t) { t.middle->SetParent(t.other, true); }},
      {"the middle under another, keeping its locals", [](Tree& t) { t.middle->SetParent(t.other, false); }},
      {"the middle taken out of the tree", [](Tree& t) { t.middle->SetParent(nullptr, false); }},
      {"the leaf moved itself",
       [](Tree& t) {
         t.leaf->SetLocalPosition({-2.2f, 0.1f});
       }},
  };
  for (const Change& change : changes) {
    // Each change gets new trees, so changes do not add up.
    Tree kept = MakeTree();
    PoseOf(kept.leaf);  // every world value of the leaf and its parents is kept now
    PoseOf(kept.middle);
    change.apply(kept);
    // The test reads nothing from this tree before the change, so it has no earlier world values
    // of the leaf or the middle to fall back on.
    Tree walked = MakeTree();
    change.apply(walked);
    ExpectSameBits(PoseOf(kept.leaf), PoseOf(walked.leaf), change.name);
    ExpectSameBits(PoseOf(kept.middle), PoseOf(walked.middle), change.name);
  }
}

// The arithmetic of a walk as written out level by level, without any shortcut: the walks must
// give exactly these bits (a -0 made +0 or a rounding moved by a skipped level would show).
Vector3 PlainRotate(Vector3 v, float degrees) {
  // True for -0 as well. The early return matters for signs: with a turn of 0 the formula below
  // would make the x of (-0, -0) into -0 - (-0), which is +0.
  if (degrees == 0) return v;
  // The order of operations is part of the expected result. Multiplying by pi first and dividing
  // by 180 afterwards can round differently and change the last bit.
  const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// Starts with p in the space of t and ends each round with p in the space of the next parent,
// until no parent is left. A null t gives p back unchanged.
Vector3 PlainToWorld(const Transform* t, Vector3 p) {
  for (; t; t = t->parent()) {
    const Vector3 scale = t->localScale();
    const Vector3 scaled{p.x * scale.x, p.y * scale.y, p.z * scale.z};
    p = PlainRotate(scaled, t->localRotation()) + t->localPosition();
  }
  return p;
}

Vector3 PlainFromWorld(const Transform* t, Vector3 world) {
  if (!t) return world;
  // Goes up to the root before anything is undone, so the levels are taken off from the root down
  // to t. At each level the move is undone first, then the turn, then the scale.
  const Vector3 inParent = PlainFromWorld(t->parent(), world);
  const Vector3 unrotated = PlainRotate(inParent - t->localPosition(), -t->localRotation());
  const Vector3 scale = t->localScale();
  // A scale of 0 cannot be undone; the result is then 0 and not infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(unrotated.x, scale.x), div(unrotated.y, scale.y), div(unrotated.z, scale.z)};
}

// Hexadecimal floats show each value exactly, with a -0 keeping its sign, where decimal digits
// could make two different values look the same. Widening a float to double for printf loses
// nothing. The longest value, such as -0x1.fffffep+127, takes 16 characters, so three with their
// punctuation fit the buffer.
std::string Bits(Vector3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%a, %a, %a)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

void ExpectBits(Vector3 got, Vector3 want, const std::string& what) {
  // Comparing with == would let -0 pass for +0.
  EXPECT_TRUE(SameBits(got, want)) << what << ": got " << Bits(got) << ", want " << Bits(want);
}

struct Level {
  Vector3 position;
  float rotation;
  Vector3 scale;
};

const Level kIdentity{{}, 0, Vector3::one()};
// Not the same as an identity: adding +0 to a -0 coordinate gives +0, while adding -0 leaves it
// -0. A walk that leaves out one kind of level as if it were the other changes a sign.
const Level kMinusZeroAt{{-0.0f, 0.0f, -0.0f}, 0, Vector3::one()};
// Since -0 == 0, this counts as no turn.
const Level kMinusZeroTurn{{}, -0.0f, Vector3::one()};
const Level kMoved{{3.25f, -1.5f, 0}, 0, Vector3::one()};
const Level kTurned{{}, 37.5f, Vector3::one()};
const Level kCanvasScale{{}, 0, {0.01f, 0.01f, 0.01f}};
// Every point lands on x = 1 in the parent's space, and the way back gives x = 0.
const Level kFlattened{{1, 2, 0}, 0, {0, 1.5f, 1}};
const Level kEverything{{-7.1f, 2.9f, 0.5f}, -123.4f, {1.7f, 0.3f, 2}};

// Builds the chain root first and returns its deepest transform.
Transform* MakeChain(const std::vector<Level>& levels) {
  Transform* at = nullptr;
  for (const Level& level : levels) {
    // The level made in the round before is the parent; the first has none and becomes the root.
    at = GameObject::Create("level", at)->transform();
    at->SetLocalPosition(level.position);
    at->SetLocalRotation(level.rotation);
    at->SetLocalScale(level.scale);
  }
  return at;
}

// Points with signed zeros, a subnormal and values that round differently at every level.
const std::vector<Vector3> kPoints = {
    {0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {1.1f, -2.3f, 0}, {123.456f, -0.0f, 3}, {1e-40f, -7.77e5f, -0.0f}};

// Tests four things for each point: the walk to the world, the walk back, the local position a
// child gets when placed at a world point, and the world position it then reports. It adds a child
// to the leaf and leaves it there.
void ExpectWalksArePlain(Transform* leaf, const std::string& chain) {
  // Only its position is ever set, so the levels from the leaf upwards do all the rest.
  Transform* child = GameObject::Create("child", leaf)->transform();
  for (const Vector3 point : kPoints) {
    const std::string at = chain + ", point " + Bits(point);
    ExpectBits(leaf->TransformPoint(point), PlainToWorld(leaf, point), at + ", to the world");
    ExpectBits(leaf->InverseTransformPoint(point), PlainFromWorld(leaf, point), at + ", from the world");
    child->SetPosition(point);
    ExpectBits(child->localPosition(), PlainFromWorld(leaf, point), at + ", placed");
    // The child need not come back to the point itself, because of rounding and zero scales: under
    // kFlattened alone a world x of 1.1 becomes local 0 and then world 1. So the expected value
    // makes the same round trip.
    ExpectBits(child->position(), PlainToWorld(leaf, PlainFromWorld(leaf, point)), at + ", placed, read back");
  }
}

TEST_F(Transforms, WalksGiveExactlyThePlainArithmeticOfEveryLevel) {
  struct Chain {
    std::string name;
    std::vector<Level> levels;
  };
  std::vector<Chain> chains = {
      {"a lone identity", {kIdentity}},
      {"a canvas over identities", {kCanvasScale, kIdentity, kIdentity, kIdentity}},
      {"a -0 position under identities", {kIdentity, kMinusZeroAt, kIdentity}},
      {"a -0 position right under an identity", {kIdentity, kIdentity, kMinusZeroAt}},
      {"a -0 turn", {kMinusZeroTurn, kCanvasScale, kMinusZeroTurn}},
      {"moved and turned among identities", {kMoved, kIdentity, kTurned, kIdentity}},
      {"a zero scale", {kEverything, kFlattened, kIdentity}},
      {"every kind", {kEverything, kIdentity, kCanvasScale, kMinusZeroAt, kTurned, kMoved}},
  };
  // Deeper than a walk gathers at once, with identities and not at every spacing.
  const std::vector<Level> kinds = {kIdentity, kEverything, kIdentity, kIdentity, kMinusZeroAt, kTurned, kCanvasScale};
  Chain deep{"forty levels", {}};
  // Steps through the seven kinds three at a time: indexes 0, 3, 6, 2, 5, 1, 4 and then again. As
  // 3 and 7 share no factor, every seven levels hold each entry once.
  for (int i = 0; i < 40; ++i) deep.levels.push_back(kinds[static_cast<size_t>(i * 3) % kinds.size()]);
  chains.push_back(deep);
  for (const Chain& chain : chains) ExpectWalksArePlain(MakeChain(chain.levels), chain.name);
}

// Guards against a walk that goes on skipping a level which was an identity earlier, or one that
// fails to notice a change of parent.
TEST_F(Transforms, ALevelIsWalkedAsItsLocalValuesAreNowNotAsTheyWere) {
  // A canvas-like top, two identities below it (the upper one away from the walks' start) and
  // a leaf; `scaled` stands apart.
  struct Tree {
    Transform* upper;
    Transform* middle;
    Transform* scaled;
  };
  struct Change {
    std::string name;
    std::function<void(const Tree&)> apply;
  };
  const std::vector<Change> changes = {
      {"scaled",
       [](const Tree& t) {
         t.middle->SetLocalScale({2, 0.5f, 1});
       }},
      {"scaled and back",
       [](const Tree& t) {
         t.middle->SetLocalScale({2, 0.5f, 1});
         // The level is an identity again, so the result must be the one from before both calls.
         t.middle->SetLocalScale(Vector3::one());
       }},
      {"turned", [](const Tree& t) { t.middle->SetLocalRotation(12.5f); }},
      {"moved to -0",
       [](const Tree& t) {
         // A test for zero with == would take this level for one that never moved.
         t.middle->SetLocalPosition({-0.0f, 0, 0});
       }},
      {"moved to -0 and back",
       [](const Tree& t) {
         t.middle->SetLocalPosition({-0.0f, 0, 0});
         t.middle->SetLocalPosition({});
       }},
      {"a level further up turned", [](const Tree& t) { t.upper->SetLocalRotation(-30); }},
      {"a level further up moved",
       [](const Tree& t) {
         // The walks start at the leaf or at middle, so this change happens two levels or one
         // above their start and has to be noticed from there.
         t.upper->SetLocalPosition({0.5f, 0, 0});
       }},
      // Keeping its place out of a scaled parent takes the scale into its own, its position and
      // turn staying +0 and 0.
      {"taken out of a scaled parent", [](const Tree& t) { t.middle->SetParent(nullptr, true); }},
      {"put under a scaled parent", [](const Tree& t) { t.middle->SetParent(t.scaled, true); }},
      {"a level further up put under a scaled parent", [](const Tree& t) { t.upper->SetParent(t.scaled, false); }},
  };
  for (const Change& change : changes) {
    // Walked before the change with world values kept, walked only (nothing but the levels to
    // skip kept), and first walked after it.
    for (const std::string before : {"world values read", "walked", ""}) {
      Transform* top = MakeChain({kCanvasScale});
      Tree tree;
      tree.upper = GameObject::Create("upper", top)->transform();
      tree.middle = GameObject::Create("middle", tree.upper)->transform();
      // Keeping its place, middle brings a world scale of 0.01 under this scale of 4, so its own x
      // and y scale become about 0.0025 and it is no identity any more.
      tree.scaled = MakeChain({{{}, 0, {4, 4, 1}}});
      Transform* leaf = GameObject::Create("leaf", tree.middle)->transform();
      leaf->SetLocalPosition({-0.0f, 1.25f, 0});
      if (before == "world values read") PoseOf(leaf);
      if (!before.empty()) {
        // The results are dropped. The calls are made so that whatever a walk remembers about
        // these levels dates from before the change, for both directions and from both starting
        // points.
        leaf->TransformPoint({1, 1});
        tree.middle->TransformPoint({1, 1});
        tree.middle->InverseTransformPoint({1, 1});
      }
      change.apply(tree);
      ExpectWalksArePlain(leaf, change.name + ", " + (before.empty() ? "new" : before));
    }
  }
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetLocalPosition({5, 5});
  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({1, 2});
  b->SetParent(a, true);
  ExpectNear(b->position(), {1, 2});
  // (1, 2) less the parent's (5, 5) gives (-4, -3).
  ExpectNear(b->localPosition(), {-4, -3});
  b->SetParent(nullptr, false);
  // Now the local values stay, and without a parent they are the world position.
  ExpectNear(b->position(), {-4, -3});
  a->SetParent(a);  // itself: refused
  EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(Transforms, ChildrenAreFoundByPathAndKeepTheirSiblingOrder) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* frame = GameObject::Create("Frame", root)->transform();
  Transform* close = GameObject::Create("CloseBtn", frame)->transform();
  Transform* other = GameObject::Create("Other", root)->transform();
  EXPECT_EQ(root->Find("Frame/CloseBtn"), close);
  // A path that breaks off gives null, even when its first part exists.
  EXPECT_EQ(root->Find("Frame/Missing"), nullptr);
  EXPECT_EQ(other->GetSiblingIndex(), 1);
  // Other moves from index 1 to 0, which pushes Frame from 0 to 1.
  other->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), other);
  EXPECT_EQ(frame->GetSiblingIndex(), 1);
}

TEST_F(Transforms, DeactivatingAParentHidesTheSubtreeFromFind) {
  Transform* root = GameObject::Create("root")->transform();
  GameObject::Create("leaf", root);
  // The leaf itself is never switched off; it is hidden because its parent is, and switching the
  // parent on brings it back without touching the leaf.
  root->gameObject()->SetActive(false);
  EXPECT_EQ(GameObject::Find("leaf"), nullptr);
  root->gameObject()->SetActive(true);
  EXPECT_NE(GameObject::Find("leaf"), nullptr);
}

}  // namespace
