#pragma once
// A fruit object as its template makes it, and a walled box, for tests and benchmarks that
// need real fruits on the real physics.
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/Rigidbody2D.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Framework/Pool/PoolMgr.h"
#include "Scripts/Framework/Pool/PoolObj.h"
#include "Scripts/Game/Battle/FruitItem.h"

namespace fruittest {

// Side of a fruit's picture at scale 1, canvas units; the collider is the circle inside it.
constexpr float kPictureSide = 556.5f;

// Image, circle matched to the picture, a dynamic body that floats until released, the tag and
// the pool limit.
inline Platform::GameObject* MakeFruitObject(Platform::Transform* parent) {
  Platform::GameObject* object = Platform::CreateUIObject("FruitItem", parent);
  object->SetTag(FruitItem::kTag);
  static_cast<Platform::RectTransform*>(object->transform())->SetSizeDelta({kPictureSide, kPictureSide});
  object->AddComponent<Platform::Image>();
  object->AddComponent<Platform::Rigidbody2D>()->SetGravityScale(0);
  object->AddComponent<Platform::CircleCollider2D>()->SetRadius(kPictureSide / 2);
  object->AddComponent<PoolObj>()->maxNum = 200;
  object->AddComponent<FruitItem>();
  return object;
}

// Fruits for the pool come from MakeFruitObject; `made` counts new ones. Nothing else is made.
inline void UseFruitFactory(int* made = nullptr) {
  PoolTemplateSource source;
  source.instantiateFromBundle = [made](const std::string&, const std::string& name, bool,
                                        PoolTemplateSource::Delivery done) {
    // Other pooled templates (the merge's juice burst) are not in this content.
    if (name != FruitItem::kTemplate) return;
    if (made) ++*made;
    done(MakeFruitObject(nullptr));
  };
  PoolMgr::Instance()->SetTemplateSource(source);
}

// A root scaled from canvas units to world units, holding a box of `width` x `height` world units
// whose floor's top is at y = `floorY`.
inline Platform::GameObject* MakeBox(float width, float height, float floorY) {
  Platform::GameObject* board = Platform::GameObject::Create("Board");
  board->transform()->SetLocalScale({0.01f, 0.01f, 1});
  auto part = [&](const char* name, float x, float y, float w, float h) {
    Platform::GameObject* piece = Platform::GameObject::Create(name, board->transform());
    piece->transform()->SetPosition({x, y, 0});
    piece->AddComponent<Platform::BoxCollider2D>()->SetSize({w * 100, h * 100});
  };
  part("Floor", 0, floorY - 0.5f, width + 2, 1);
  part("LeftWall", -width / 2 - 0.5f, floorY + height / 2, 1, height);
  part("RightWall", width / 2 + 0.5f, floorY + height / 2, 1, height);
  return board;
}

// A released fruit from the pool, on the board at a world position.
inline FruitItem* DropFruit(Platform::GameObject* board, E_FruitId id, float x, float y, int order) {
  Platform::GameObject* object = nullptr;
  PoolMgr::Instance()->GetObj(
      FruitItem::kBundle, FruitItem::kTemplate, [&](Platform::GameObject* o) { object = o; }, true);
  if (!object) return nullptr;
  object->transform()->SetParent(board->transform(), false);
  FruitItem* fruit = object->GetComponent<FruitItem>();
  fruit->transform()->SetPosition({x, y, 0});
  fruit->Order = order;
  fruit->Init(id);
  fruit->OnPut();
  return fruit;
}

}  // namespace fruittest
