#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "TestSupport.h"

using namespace Platform;

namespace {

class Transforms : public EngineTest {};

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

  ExpectNear(child->position(), {10, 2});
  EXPECT_FLOAT_EQ(child->rotation(), 90);
  EXPECT_FLOAT_EQ(child->lossyScale().x, 2);
  ExpectNear(parent->InverseTransformPoint({10, 2}), {1, 0});

  child->SetPosition({6, 0});
  ExpectNear(child->position(), {6, 0});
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
    Tree kept = MakeTree();
    PoseOf(kept.leaf);  // every world value of the leaf and its parents is kept now
    PoseOf(kept.middle);
    change.apply(kept);
    Tree walked = MakeTree();
    change.apply(walked);
    ExpectSameBits(PoseOf(kept.leaf), PoseOf(walked.leaf), change.name);
    ExpectSameBits(PoseOf(kept.middle), PoseOf(walked.middle), change.name);
  }
}

TEST_F(Transforms, ReparentingKeepsTheWorldPlaceUnlessAskedNotTo) {
  Transform* a = GameObject::Create("a")->transform();
  a->SetLocalPosition({5, 5});
  Transform* b = GameObject::Create("b")->transform();
  b->SetLocalPosition({1, 2});
  b->SetParent(a, true);
  ExpectNear(b->position(), {1, 2});
  ExpectNear(b->localPosition(), {-4, -3});
  b->SetParent(nullptr, false);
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
  EXPECT_EQ(root->Find("Frame/Missing"), nullptr);
  EXPECT_EQ(other->GetSiblingIndex(), 1);
  other->SetAsFirstSibling();
  EXPECT_EQ(root->GetChild(0), other);
  EXPECT_EQ(frame->GetSiblingIndex(), 1);
}

TEST_F(Transforms, DeactivatingAParentHidesTheSubtreeFromFind) {
  Transform* root = GameObject::Create("root")->transform();
  GameObject::Create("leaf", root);
  root->gameObject()->SetActive(false);
  EXPECT_EQ(GameObject::Find("leaf"), nullptr);
  root->gameObject()->SetActive(true);
  EXPECT_NE(GameObject::Find("leaf"), nullptr);
}

}  // namespace
