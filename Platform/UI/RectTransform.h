#pragma once
#include <string>

#include "Platform/Core/FieldTable.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Render/Rect.h"

namespace Platform {

// The transform of a UI object: a rectangle placed relative to its parent's rectangle.
//   anchors   normalised points of the parent's rectangle the corners hang from (min, max)
//   pivot     normalised point of this rectangle that sits at the anchored position
//   anchoredPosition  pivot offset from the anchor reference point (canvas units)
//   sizeDelta size beyond the anchors' span (the size itself when both anchors are equal)
// Setting any of them places the object at once (its local position) and re-places the
// rectangles below it; once per frame the canvas re-places what changed through Transform, so
// changes of the parent or of the local position are taken up by then (a changed local position
// becomes the new anchored position).
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  RectTransform() { MarkAsRect(); }
  // `t` as a RectTransform, or null when it is a plain Transform (or null).
  static RectTransform* Of(Transform* t) { return t && t->isRect() ? static_cast<RectTransform*>(t) : nullptr; }
  static const RectTransform* Of(const Transform* t) {
    return t && t->isRect() ? static_cast<const RectTransform*>(t) : nullptr;
  }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetSizeDelta(Vector2 value);
  // Edges relative to the anchors: lower-left corner offset and upper-right corner offset.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Fills the parent's rectangle exactly (anchors 0..1, no offsets).
  void Stretch();
  // Makes the size along `axis` exactly `size`, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // This rectangle in its own local space (the pivot at the origin).
  const Rect& rect() const { return rect_; }
  // World corners: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vector3 (&corners)[4]) const;

  // Re-places this rectangle from its parent's, then everything below it.
  void UpdateLayout();
  // The same result as UpdateLayout, visiting only what may differ: rectangles new or changed
  // through Transform since the last pass (and the way down to them), and everything below a
  // rectangle whose size came out different. Placing an unchanged rectangle in an unchanged
  // parent gives what it holds already, so the rest is left as it stands.
  void UpdateChangedLayout();

  void Awake() override { UpdateLayout(); }

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parent) const;
  // A local position changed through Transform becomes the anchored position.
  void AdoptLocalPosition() { AdoptLocalPosition(ParentRect()); }
  void AdoptLocalPosition(const Rect& parent);
  void Apply(bool recurse) { Apply(ParentRect(), recurse); }
  // Places this rectangle in `parent` (its parent's rectangle) and, with `recurse`, the ones below.
  void Apply(const Rect& parent, bool recurse);
  void Changed() { Apply(true); }
  // One step of UpdateChangedLayout; `parentResized` when `parent` differs from the last pass.
  void ApplyChanged(const Rect& parent, bool parentResized);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Rect rect_{-50, -50, 100, 100};
  // The local position this rectangle last put there; anything else was set from outside.
  Vector3 appliedLocal_;
  bool applied_ = false;
};

// A new active UI object (with a RectTransform) in the active scene, under `parent` when given.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

// The RectTransform of an object, or null when it has a plain Transform.
RectTransform* RectTransformOf(const GameObject* object);

}  // namespace Platform
