#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/Render/Rect.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A scroll view: its content moves under the finger inside the viewport, glides on after a
// flick (inertia, slowing by decelerationRate per second), and is kept to the viewport either
// elastically (it springs back) or by clamping. The viewport clips drawing and pointer hits
// (it gets a RectMask2D). Drags that start on a button inside it scroll it. Time is real time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The visible area; its own rectangle when none is set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds an elastic overshoot takes to spring back (roughly).
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the glide speed left after one second.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 30;

  // Canvas units per second, in the content's parent space.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // 0 at the left / bottom end of the content, 1 at the right / top end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition();
  float verticalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }

  // Called with the normalised position whenever the content moved.
  UIEvent<Vector2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  struct Bounds {
    Vector2 min;
    Vector2 max;
    Vector2 size() const { return max - min; }
    bool operator==(const Bounds&) const = default;
  };

  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalized(float value, int axis);
  void EnsureMask();

  WeakRef<RectTransform> content_;
  WeakRef<RectTransform> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Bounds viewBounds_;
  Bounds contentBounds_;
  Bounds prevViewBounds_;
  Bounds prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
};

}  // namespace Platform
