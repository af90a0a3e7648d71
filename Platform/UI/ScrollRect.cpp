/*
 * Scrolls a content rectangle inside a viewport by drag, wheel, glide or a set position. Input
 * handlers move the content at once, while LateUpdate runs the spring and glide after release,
 * measures the drag's velocity and reports changes. Both work from the view and content bounds,
 * held in the viewport's local space, which UpdateBounds must refresh before CalculateOffset or a
 * normalised position reads them. The previous frame's bounds and position are kept for velocity
 * and for the change event.
 */
#include "Platform/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/Core/FieldTable.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Time.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransformUtility.h"

FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::ScrollRect::MovementType, "ScrollRect.MovementType", "Unrestricted",
                                 "Elastic", "Clamped");

namespace Platform {
namespace {

// Axis 0 is x and 1 is y. This overload returns a reference, so per-axis code can assign through
// it.
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an overshoot of `overStretching` shows, for a viewport `viewSize` long: it gives
// less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  // The result keeps the pull's sign and approaches viewSize without reaching it: a pull of 1000
  // on a view of 550 shows as 275. An empty view would divide by zero, hence the early return.
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps omega finite when smoothTime is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  // The velocity is passed by reference because the spring needs it again next frame; the caller
  // has to store it.
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Once the step has passed the target, the value is put exactly on it and the velocity becomes
  // zero, so the spring doesn't swing to the other side.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* view = viewport_.Get()) return view;
  return RectTransformOf(gameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  // The reference is stored first because EnsureMask looks the viewport up again through
  // viewport().
  viewport_ = viewport;
  EnsureMask();
}

void ScrollRect::EnsureMask() {
  RectTransform* view = viewport();
  // The check for an existing mask lets this run on every enable and viewport change without
  // stacking up masks.
  if (view && !view->gameObject()->GetComponent<RectMask2D>()) view->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::OnEnable() {
  EnsureMask();
  // Makes the next LateUpdate record a fresh baseline: a move made while disabled then raises no
  // event and isn't taken for drag velocity.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  // Disabling in mid-drag ends the drag; OnDrag ignores further moves until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = {};
}

// Measures the view and the content in the viewport's local space. Without a viewport the old
// bounds stay; without content its bounds become empty.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewport();
  RectTransform* content = content_.Get();
  if (!view) return;
  const Rect viewRect = view->rect();
  viewBounds_ = {viewRect.min(), viewRect.max()};
  if (!content) {
    contentBounds_ = {};
    return;
  }
  Vector3 corners[4];
  content->GetWorldCorners(corners);
  Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vector3& corner : corners) {
    // Taking all four corners through world space gives an upright box around the content even
    // when it is scaled or rotated relative to the view.
    const Vector2 p = view->InverseTransformPoint(corner).xy();
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // Content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 size = max - min;
  Vector2 center{(min.x + max.x) / 2, (min.y + max.y) / 2};
  // Example: content 300 high with pivot y 1 in a view 400 high leaves an excess of 100. The
  // centre drops by 50 and the height becomes 400, so the top edge stays where it was and the
  // padding lies below.
  const Vector2 excess = viewBounds_.size() - size;
  const Vector2 pivot = content->pivot();
  if (excess.x > 0) {
    center.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0) {
    center.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction which, added to a move of `delta`, closes the gap between content and
// view edge. Example: with the view at 0 to 400 and content at 0 to 1000, a delta of 50 leaves a
// gap of 50 at the low end, so the offset is -50. Because UpdateBounds makes the content at least
// as large as the view, an axis has a gap at one end at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min;
  Vector2 max = contentBounds_.max;
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    const float maxOffset = viewBounds_.max.x - max.x;
    const float minOffset = viewBounds_.min.x - min.x;
    // The small tolerance keeps float rounding from counting as an overshoot, here and in the
    // checks below.
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    const float maxOffset = viewBounds_.max.y - max.y;
    const float minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Vector2 current = content->anchoredPosition();
  // An axis that doesn't scroll keeps its current position, whatever the caller worked out for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (!(position == current)) {
    content->SetAnchoredPosition(position);
    // Later offset calculations start from contentBounds_, so the bounds must follow the move.
    UpdateBounds();
  }
}

// A press that may become a drag is enough to stop a glide.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* view = viewport();
  RectTransform* content = content_.Get();
  if (!isActiveAndEnabled() || !view || !content) return;
  UpdateBounds();
  // From where the finger went down, so the content stays under it once the drag begins.
  pointerStartLocal_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.pressPosition, nullptr, pointerStartLocal_);
  // OnDrag works out each position from this start and the pointer's total travel, so small errors
  // don't build up from one event to the next.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* view = viewport();
  RectTransform* content = content_.Get();
  if (!dragging_ || !isActiveAndEnabled() || !view || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, nullptr, local)) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // Kept to the view, with the overshoot shown as a rubber band when elastic.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position = position + offset;
  // The position now sits at the edge; elastic movement gives part of the overshoot back. In a
  // view of 400, pulling 50 too far shows as about 25.7.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
  RectTransform* content = content_.Get();
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  // Wheels report up as positive; content moves the other way. A lone axis takes either wheel.
  delta.y *= -1;
  if (vertical && !horizontal) {
    // The wheel direction with the larger movement wins, so a sideways wheel can drive a vertical
    // list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  if (movementType == MovementType::Clamped)
    position = position + CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  // An elastic overshoot springs back from here.
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime();
  // A zero delta asks how far the content is out of place right now.
  const Vector2 offset = CalculateOffset({});
  // While a finger drags, OnDrag alone places the content; the spring and glide wait for the
  // release.
  if (!dragging_ && dt > 0 && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // The axes are handled apart: one can spring back while the other still glides.
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float speed = Axis(velocity_, axis);
        Axis(position, axis) =
            SmoothDamp(Axis(content->anchoredPosition(), axis),
                       Axis(content->anchoredPosition(), axis) + Axis(offset, axis), speed, elasticity, dt);
        // Speeds under one unit per second are dropped so that the movement comes to rest.
        if (std::fabs(speed) < 1) speed = 0;
        Axis(velocity_, axis) = speed;
      } else if (inertia) {
        // Raising the rate to the power of dt makes the slowdown independent of the frame rate: at
        // 0.135, half a second keeps about 0.37 of the speed, and two such halves keep 0.135.
        Axis(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(Axis(velocity_, axis)) < 1) Axis(velocity_, axis) = 0;
        Axis(position, axis) += Axis(velocity_, axis) * dt;
      } else {
        Axis(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped)
      position = position + CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    const Vector2 now = content->anchoredPosition();
    const Vector2 newVelocity = (now - prevPosition_) * (1 / dt);
    // Blends in the new measurement to even out jittery input: a sixth of it at 60 frames per
    // second, all of it once a frame takes 0.1 s or more.
    const float t = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (newVelocity - velocity_) * t;
  }
  const Vector2 position = content->anchoredPosition();
  // A resized view or content counts as a change too, since it can alter the normalised position.
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(position == prevPosition_)) {
    // `position` was read before the listeners run, so a move made by one of them shows up as a
    // change next frame.
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = position;
    hasPrev_ = true;
  }
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  // Example: content 1000 wide in a view of 400 hides 600; with the view's left edge 150 past the
  // content's, the result is 0.25. With nothing hidden there is no range to divide by, and the
  // result is plain 0 or 1.
  const float hidden = contentBounds_.size().x - viewBounds_.size().x;
  if (hidden <= 0) return viewBounds_.min.x > contentBounds_.min.x ? 1.0f : 0.0f;
  return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  const float hidden = contentBounds_.size().y - viewBounds_.size().y;
  if (hidden <= 0) return viewBounds_.min.y > contentBounds_.min.y ? 1.0f : 0.0f;
  return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalized(value.x, 0);
  SetNormalized(value.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content || !viewport()) return;
  UpdateBounds();
  const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
  // The inverse of the getters: with 600 hidden, 0.25 puts the content's low edge 150 before the
  // view's. The value isn't clamped, so one outside 0 to 1 places the content beyond its end.
  const float contentMin = Axis(viewBounds_.min, axis) - value * hidden;
  Vector2 position = content->anchoredPosition();
  const float moved = contentMin - Axis(contentBounds_.min, axis);
  if (std::fabs(moved) > 0.01f) {
    Axis(position, axis) += moved;
    content->SetAnchoredPosition(position);
    // Stops this axis, or a running glide would carry the content away from the position just set.
    Axis(velocity_, axis) = 0;
    UpdateBounds();
  }
}

const FieldTable& ScrollRect::Fields() {
  using R = ScrollRect;
  // The content and viewport go through their setters, so a viewport from a template also gets its
  // mask.
  static const RecordFields<R> table = RecordFields<R>()
                                           .Add("content", &R::content, &R::SetContent)
                                           .Add("viewport", &R::viewport, &R::SetViewport)
                                           .Add("horizontal", &R::horizontal)
                                           .Add("vertical", &R::vertical)
                                           .Add("movementType", &R::movementType)
                                           .Add("elasticity", &R::elasticity)
                                           .Add("inertia", &R::inertia)
                                           .Add("decelerationRate", &R::decelerationRate)
                                           .Add("scrollSensitivity", &R::scrollSensitivity);
  return table;
}

}  // namespace Platform
