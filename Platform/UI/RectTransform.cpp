/*
 * Computes a UI rectangle from its parent's rectangle and writes the result into the transform's
 * local position. Setters change one layout value and call Changed, which places this rectangle
 * and then those below it. The local position can also be moved from outside, so it is compared
 * with the last one applied and, if different, turned back into an anchored position before
 * placing. UpdateChangedLayout does the same work but skips unchanged branches.
 */
#include "Platform/UI/RectTransform.h"

#include "Platform/Core/SameBits.h"
#include "Platform/Core/World.h"

namespace Platform {
namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

using Platform::SameBits;
// Compares bits with no tolerance, so even the smallest change of a rectangle reaches its
// children.
bool SameBits(const Rect& a, const Rect& b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) && SameBits(a.height, b.height);
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
  // Must come before the anchor changes: an outside move is converted using the anchors and pivot
  // still in force, and Apply would otherwise overwrite it. The other setters that begin this way
  // do so for the same reason.
  AdoptLocalPosition();
  anchorMin_ = value;
  Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
  AdoptLocalPosition();
  anchorMax_ = value;
  Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  AdoptLocalPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(Vector2 value) {
  AdoptLocalPosition();
  pivot_ = value;
  Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  // No adoption here, since the new value replaces whatever an outside move would have given.
  anchoredPosition_ = value;
  Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  AdoptLocalPosition();
  sizeDelta_ = value;
  Changed();
}

Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  AdoptLocalPosition();
  const Vector2 offset = value - offsetMin();
  // Moves the lower-left corner and leaves the upper-right one alone. With size 100, pivot 0.5 and
  // position 0, raising offsetMin.x from -50 to -30 gives size 80 and position 10, so offsetMax.x
  // stays 50.
  sizeDelta_ = sizeDelta_ - offset;
  anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * (1 - pivot_.x), offset.y * (1 - pivot_.y)};
  Changed();
}

void RectTransform::SetOffsetMax(Vector2 value) {
  AdoptLocalPosition();
  const Vector2 offset = value - offsetMax();
  sizeDelta_ = sizeDelta_ + offset;
  anchoredPosition_ = anchoredPosition_ + Vector2{offset.x * pivot_.x, offset.y * pivot_.y};
  Changed();
}

void RectTransform::Stretch() {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  anchoredPosition_ = {};
  sizeDelta_ = {};
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  AdoptLocalPosition();
  const Rect parent = ParentRect();
  if (axis == Axis::Horizontal) {
    // Solves the size formula in Apply for the delta. In a parent 400 wide with anchors 0 and 1, a
    // size of 300 needs a delta of -100.
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  }
  Changed();
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
  corners[0] = TransformPoint({rect_.xMin(), rect_.yMin()});
  corners[1] = TransformPoint({rect_.xMin(), rect_.yMax()});
  corners[2] = TransformPoint({rect_.xMax(), rect_.yMax()});
  corners[3] = TransformPoint({rect_.xMax(), rect_.yMin()});
}

void RectTransform::UpdateLayout() {
  AdoptLocalPosition();
  Apply(true);
}

void RectTransform::UpdateChangedLayout() { ApplyChanged(ParentRect(), false); }

void RectTransform::ApplyChanged(const Rect& parent, bool parentResized) {
  // A resized parent forces a visit even when nothing below is marked, because anchors depend on
  // its size.
  if (!parentResized && !changedBelow()) return;
  const Rect before = rect_;
  const bool wasApplied = applied_;
  AdoptLocalPosition(parent);
  Apply(parent, false);
  // The first placement counts as a resize, so the children are placed too.
  const bool resized = !wasApplied || !SameBits(before, rect_);
  for (Transform* child : children())
    if (RectTransform* rect = Of(child)) rect->ApplyChanged(rect_, resized);
  // Last, so that what placing the rectangles below marked on the way up is cleared as well.
  ClearChangedBelow();
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parentRect = Of(parent());
  return parentRect ? parentRect->rect_ : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  // The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.5 it is the
  // middle of the parent.
  const Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
  return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

void RectTransform::AdoptLocalPosition(const Rect& parent) {
  const Vector3 local = localPosition();
  // Before the first placement there is nothing to compare with, so the anchored position stands.
  // A change of z alone is ignored.
  if (!applied_ || (local.x == appliedLocal_.x && local.y == appliedLocal_.y)) return;
  anchoredPosition_ = local.xy() - AnchorReference(parent);
}

void RectTransform::Apply(const Rect& parent, bool recurse) {
  // Anchor span plus delta: a parent 400 wide with anchors 0 and 1 and a delta of -100 gives 300.
  const Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  rect_ = Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
  const Vector2 reference = AnchorReference(parent);
  // Layout sets x and y only; z is carried over.
  const Vector3 local{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, localPosition().z};
  SetLocalPosition(local);
  // Remembered so that AdoptLocalPosition can tell an outside move from this one.
  appliedLocal_ = local;
  applied_ = true;
  if (!recurse) return;
  for (Transform* child : children())
    if (RectTransform* rect = Of(child)) {
      // Takes up a child's outside move before the next line overwrites its local position.
      rect->AdoptLocalPosition(rect_);
      rect->Apply(rect_, true);
    }
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
  GameObject* object = World::Current().CreateGameObject(std::move(name), parent, std::make_unique<RectTransform>());
  // The cast holds because the object was just created with a RectTransform.
  static_cast<RectTransform*>(object->transform())->UpdateLayout();
  return object;
}

RectTransform* RectTransformOf(const GameObject* object) {
  return object ? RectTransform::Of(object->transform()) : nullptr;
}

const FieldTable& RectTransform::Fields() {
  using R = RectTransform;
  static const RecordFields<R> table = RecordFields<R>()
                                           .Base<Transform>(Transform::Fields())
                                           .Add("anchorMin", &R::anchorMin, &R::SetAnchorMin)
                                           .Add("anchorMax", &R::anchorMax, &R::SetAnchorMax)
                                           .Add("pivot", &R::pivot, &R::SetPivot)
                                           .Add("anchoredPosition", &R::anchoredPosition, &R::SetAnchoredPosition)
                                           .Add("sizeDelta", &R::sizeDelta, &R::SetSizeDelta);
  return table;
}

}  // namespace Platform
