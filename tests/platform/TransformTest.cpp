#include <cmath>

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
