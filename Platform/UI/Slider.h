#pragma once
#include "Platform/Core/FieldTable.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

// A value between minValue and maxValue set by pressing or dragging along it. The fill
// rectangle's anchors follow the value (from the start side), and so does the handle.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); calls onValueChanged when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;

  UIEvent<float> onValueChanged;

  RectTransform* fillRect() const { return fillRect_.Get(); }
  RectTransform* handleRect() const { return handleRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void ShowValue();
  void FollowPointer(const PointerEventData& eventData);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  WeakRef<RectTransform> fillRect_;
  WeakRef<RectTransform> handleRect_;
};

}  // namespace Platform
