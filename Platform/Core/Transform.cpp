/*
 * Maintains the transform tree and derives world values by walking up the parents. The local
 * setters store a value and call Moved(), which drops the kept world values from here down and
 * marks the transforms above as changed. The world getters walk only when nothing is kept, then
 * call Keep() so that a later Moved() can find what was stored. The position and rotation setters
 * convert through the parent and end in the local setters. Parent and child links are raw
 * pointers, and both sides must change together.
 */
#include "Platform/Core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/SameBits.h"

namespace Platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vector3 Rotate(Vector3 v, float degrees) {
  // The sums below can turn a -0 into +0 even at angle 0, so no turn returns the input untouched.
  if (degrees == 0) return v;
  const float c = std::cos(degrees * kDegToRad);
  const float s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
  if (SameBits(position, localPosition_)) return;
  localPosition_ = position;
  Moved();
}

void Transform::SetLocalRotation(float degrees) {
  if (SameBits(degrees, localRotation_)) return;
  localRotation_ = degrees;
  Moved();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (SameBits(scale, localScale_)) return;
  localScale_ = scale;
  Moved();
}

void Transform::Keep(KeptBit bit) const {
  kept_ |= bit;
  // The climb may stop at a marked transform, because those above it are marked already.
  for (const Transform* at = this; at && !at->keepsBelow_; at = at->parent_) at->keepsBelow_ = true;
}

void Transform::Moved() {
  // Exact: subtracting +0, turning by 0 and dividing by 1 give back what they are given.
  identityLocal_ = SameBits(localPosition_, Vector3{}) && localRotation_ == 0 && localScale_ == Vector3::one();
  changedBelow_ = true;
  // From the parent on, even when this one was marked already: it may have just come under a
  // parent that was not.
  for (Transform* up = parent_; up && !up->changedBelow_; up = up->parent_) up->changedBelow_ = true;
  ForgetKept();
}

void Transform::ForgetKept() {
  // An unmarked transform has nothing kept at or below it, so the whole branch is skipped.
  if (!keepsBelow_) return;
  keepsBelow_ = false;
  kept_ = 0;
  for (Transform* child : children_) child->ForgetKept();
}

Vector3 Transform::ToParent(Vector3 local) const {
  // Multiplying by 1 is exact, but adding the +0 of an identity is not (-0 + +0 is +0): keep it.
  if (identityLocal_) return local + localPosition_;
  // Scale, then turn, then move: with scale 2, rotation 90 and position (10, 0), the point (1, 0)
  // becomes (2, 0), about (0, 2), then about (10, 2).
  const Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  return Rotate(scaled, localRotation_) + localPosition_;
}

// Undoes ToParent() in reverse order. An axis with scale 0 has no inverse and gives 0 instead of
// an infinity or NaN.
Vector3 Transform::FromParent(Vector3 inParent) const {
  const Vector3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(unrotated.x, localScale_.x), div(unrotated.y, localScale_.y), div(unrotated.z, localScale_.z)};
}

const Transform* Transform::ChangingAbove() const {
  if (!parent_) return nullptr;
  // Null is a real answer here (nothing above changes a point), so the bit, not the pointer, tells
  // whether the walk was done.
  if (!(kept_ & kChangingAboveKept)) {
    const Transform* at = parent_;
    while (at && at->identityLocal_) at = at->parent_;
    changingAbove_ = at;
    Keep(kChangingAboveKept);
  }
  return changingAbove_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Once an identity has added its +0, the identities right above it change nothing more.
  for (const Transform* at = this; at; at = at->identityLocal_ ? at->ChangingAbove() : at->parent_)
    local = at->ToParent(local);
  return local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The walk goes root first: gather the levels that change a point (an identity gives back
  // what it is given), a bounded number at a time, and let a deeper tree do the rest above.
  constexpr int kLevels = 16;
  std::array<const Transform*, kLevels> levels;
  int count = 0;
  const Transform* at = identityLocal_ ? ChangingAbove() : this;
  for (; at && count < kLevels; at = at->ChangingAbove()) levels[count++] = at;
  // When the array fills up before the root, `at` is the next level up and first brings the point
  // into its own space. With 20 changing levels, 16 are gathered and the recursion takes the top
  // 4.
  Vector3 point = at ? at->InverseTransformPoint(world) : world;
  while (count > 0) point = levels[--count]->FromParent(point);
  return point;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  if (!(kept_ & kPositionKept)) {
    // The local position is already in the parent's space, so the walk starts there; this
    // transform's own turn and scale do not move its origin.
    worldPosition_ = parent_->TransformPoint(localPosition_);
    Keep(kPositionKept);
  }
  return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
  if (!parent_) return localRotation_;
  if (!(kept_ & kRotationKept)) {
    // A plain sum, not wrapped: a parent at 350 and a local 20 give 370.
    worldRotation_ = parent_->rotation() + localRotation_;
    Keep(kRotationKept);
  }
  return worldRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  if (!(kept_ & kScaleKept)) {
    const Vector3 p = parent_->lossyScale();
    worldScale_ = {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    Keep(kScaleKept);
  }
  return worldScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  for (Transform* up = parent; up; up = up->parent_)
    if (up == this) return;  // would make a cycle
  // Read before parent_ changes, while the walk still goes through the old parent.
  const Vector3 worldPos = position();
  const float worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // Under a parent scale of 0 no local scale gives the old world scale back, so the world value
    // itself is stored. Otherwise a world scale of 6 under a parent scale of 2 gives 3.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Needed even if the setters above found equal values and returned early: the new parent alone
  // makes the kept world values stale.
  Moved();
  gameObject()->OnParentChanged();
}

void Transform::SetParentDetached() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Moved();
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts the siblings without this one: in A B C, moving A to 1 gives B A C. World
// values do not depend on the order, so Moved() is not called.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// SetSiblingIndex() clamps to the number of siblings, so a huge index means the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first child that matches at each level and does not go back to a namesake when a later
// name fails. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_)
      if (child->gameObject()->name() == part) {
        next = child;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::root() {
  Transform* at = this;
  while (at->parent_) at = at->parent_;
  return at;
}

const FieldTable& Transform::Fields() {
  using T = Transform;
  // Registers the setters, not the members, so a value written through the table also passes
  // through Moved().
  static const RecordFields<T> table = RecordFields<T>()
                                           .Add("localPosition", &T::localPosition, &T::SetLocalPosition)
                                           .Add("localRotation", &T::localRotation, &T::SetLocalRotation)
                                           .Add("localScale", &T::localScale, &T::SetLocalScale);
  return table;
}

}  // namespace Platform
