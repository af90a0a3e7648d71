/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle
 * rectangle. Pointer presses and drags become a fraction of the area's length, then a value, and
 * end in Set, as do the value and range setters. Set limits the value, stores it, redraws and then
 * notifies, so listeners already see the new state.
 */
#include "Platform/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/FieldTable.h"
#include "Platform/UI/RectTransformUtility.h"

// The names stand in the order in which Direction declares its enumerators.
FRUITSTACK_SEQUENTIAL_ENUM_FIELD(Platform::Slider::Direction, "Slider.Direction", "LeftToRight", "RightToLeft",
                                 "BottomToTop", "TopToBottom");

namespace Platform {

float Slider::Clamp(float value) const {
  // std::clamp needs its bounds in order, so the min and max calls let a range run backwards, such
  // as 10 to 0.
  float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
  const float v = Clamp(value);
  const bool changed = v != value_;
  value_ = v;
  // Redrawn even when the value is unchanged, because a new range moves the handle for the same
  // value.
  ShowValue();
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero.
  if (maxValue_ == minValue_) return 0;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

// Example: 0.25 in a range of 10 to 30 gives 15.
void Slider::SetNormalizedValue(float value) { SetValue(minValue_ + (maxValue_ - minValue_) * value); }

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  // Fits the current value to the new range: a value of 8 becomes 5 when the range changes to 0 to
  // 5, and listeners are told.
  Set(value_, true);
}

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = rect;
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = rect;
  ShowValue();
}

void Slider::ShowValue() {
  const float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect_.Get()) {
    Vector2 min{0, 0};
    Vector2 max{1, 1};
    // References to the ends along the value's axis; the other axis keeps its full 0 to 1 stretch.
    float& lo = vertical ? min.y : min.x;
    float& hi = vertical ? max.y : max.x;
    if (reversed) {
      // A reversed fill grows from the far end: at t 0.25 it spans 0.75 to 1.
      lo = 1 - t;
    } else {
      hi = t;
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    // Both anchors share this point along the value's axis, so the handle's length there comes
    // from its own size and doesn't stretch.
    const float at = reversed ? 1 - t : t;
    if (vertical) {
      handle->SetAnchors({0, at}, {1, at});
    } else {
      handle->SetAnchors({at, 0}, {at, 1});
    }
  }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
  // The area the value runs over: the handle's or the fill's parent, else the slider itself.
  const RectTransform* area = nullptr;
  if (const RectTransform* handle = handleRect_.Get()) area = RectTransform::Of(handle->parent());
  if (!area)
    if (const RectTransform* fill = fillRect_.Get()) area = RectTransform::Of(fill->parent());
  if (!area) area = RectTransformOf(gameObject());
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, nullptr, local)) return;
  const Rect r = area->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const float span = vertical ? r.height : r.width;
  // An area without length has no fraction to offer, so the value stays as it is.
  if (span <= 0) return;
  // Example: in an area 200 wide starting at x -100, a pointer at -50 gives 0.25, which becomes
  // 0.75 when the direction is reversed.
  float t = vertical ? (local.y - r.y) / span : (local.x - r.x) / span;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  // A pointer beyond either end holds the value at that end. The call goes through SetValue, so
  // listeners hear of changes made by hand.
  SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base call keeps the pressed state, and with it the press feedback, working for sliders.
  Selectable::OnPointerDown(eventData);
  if (isActiveAndEnabled() && IsInteractable()) FollowPointer(eventData);
}

// Without the threshold, small moves count as dragging at once and the handle doesn't lag behind
// the finger.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (isActiveAndEnabled() && IsInteractable()) FollowPointer(eventData);
}

const FieldTable& Slider::Fields() {
  using S = Slider;
  // The range before the value, so that the value is clamped to the range it is given with.
  static const RecordFields<S> table =
      RecordFields<S>()
          .Base<Selectable>(Selectable::Fields())
          .Add("fillRect", &S::fillRect, &S::SetFillRect)
          .Add("handleRect", &S::handleRect, &S::SetHandleRect)
          .Add("direction", &S::direction)
          .Add(
              "minValue", [](const S& slider) { return slider.minValue(); },
              [](S& slider, float value) { slider.SetRange(value, slider.maxValue()); })
          .Add(
              "maxValue", [](const S& slider) { return slider.maxValue(); },
              [](S& slider, float value) { slider.SetRange(slider.minValue(), value); })
          .Add("wholeNumbers", &S::wholeNumbers)
          .Add("value", &S::value, &S::SetValueWithoutNotify);
  return table;
}

}  // namespace Platform
