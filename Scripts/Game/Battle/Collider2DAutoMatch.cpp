/*
 * Reads the rectangle once, on Awake; without a rectangle the collider keeps its own size.
 */
#include "Scripts/Game/Battle/Collider2DAutoMatch.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/UI/RectTransform.h"

void Collider2DAutoMatch::Awake() {
  auto* box = gameObject()->GetComponent<Platform::BoxCollider2D>();
  if (!box) {
    Platform::Log::Error("没有添加BoxCollider2D组件");
    return;
  }
  const auto* rect = Platform::RectTransform::Of(transform());
  if (!rect) return;
  const float width = rect->rect().width;
  const float height = rect->rect().height;
  const Platform::Vector2 pivot = rect->pivot();
  box->SetSize({width, height});
  // The offset leads from the pivot to the centre: at width 100, pivot x 0 gives 50, 0.5 gives 0,
  // 1 gives -50.
  box->SetOffset({width * 0.5f - width * pivot.x, height * 0.5f - height * pivot.y});
}
