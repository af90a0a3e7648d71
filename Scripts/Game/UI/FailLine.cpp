#include "Scripts/Game/UI/FailLine.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/Collider2D.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Game/Battle/BattleMgr.h"
#include "Scripts/Game/Battle/FruitItem.h"

void FailLine::Awake() {
  auto* box = gameObject()->GetComponent<Platform::BoxCollider2D>();
  Platform::RectTransform* rect = Platform::RectTransformOf(gameObject());
  if (box && rect) box->SetSize({rect->rect().width, box->size().y});
}

void FailLine::Init() {
  isStay = false;
  isStartCheck = true;
  fruitList.clear();
}

void FailLine::OnTriggerEnter2D(Platform::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(FruitItem::kTag)) return;
  if (std::find(fruitList.begin(), fruitList.end(), other) != fruitList.end()) return;
  fruitList.push_back(other);
  isStay = true;
}

void FailLine::OnTriggerExit2D(Platform::Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag(FruitItem::kTag)) return;
  auto it = std::find(fruitList.begin(), fruitList.end(), other);
  if (it != fruitList.end()) fruitList.erase(it);
  if (fruitList.empty()) {
    isStay = false;
    totalTime = 0;
  }
}

void FailLine::Update() {
  if (!isStay || !isStartCheck) return;
  totalTime += Platform::Time::deltaTime();
  if (totalTime >= kLoseSeconds) {
    totalTime = 0;
    isStartCheck = false;
    BattleMgr::Instance()->ChangeGameState(E_GameState::Lose);
  }
}
