#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector3.h"

namespace Platform {

// Position, z rotation (degrees, counter-clockwise) and scale of an object relative to its
// parent, and the parent/child tree. World values are derived through the parents; each is kept
// once walked, until this transform or one above it changes, so asking again is cheap and gives
// exactly what the walk gave.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the tree (exact for uniform scales and unrotated parents).
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const { return parent_; }
  // Re-parents this transform; with worldPositionStays the world position, rotation and scale
  // are kept, else the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by path of names ("Frame/CloseBtn"); null when there is none.
  Transform* Find(std::string_view path) const;
  Transform* root();

  bool WantsFrameCalls() const override { return false; }

  // Whether this is a UI rectangle (a RectTransform). The canvas lays its whole tree out every
  // frame, and a dynamic_cast per node was most of that walk.
  bool isRect() const { return isRect_; }

  // The fields templates set.
  static const FieldTable& Fields();

 protected:
  // For the UI's rectangles only.
  void MarkAsRect() { isRect_ = true; }
  // Whether this transform or one below it is new, or moved, turned, scaled or changed parent,
  // since the flag was last cleared. The UI's per-frame layout clears it as it re-places a
  // rectangle, and so visits only the parts of the tree that changed.
  bool changedBelow() const { return changedBelow_; }
  void ClearChangedBelow() { changedBelow_ = false; }

 private:
  friend class GameObject;
  friend class World;

  // Leaves the parent's child list without touching activity (the object is being destroyed).
  void SetParentDetached();

  // Which world values are kept (the bits of `kept_`).
  enum KeptBit : uint8_t { kPositionKept = 1, kRotationKept = 2, kScaleKept = 4, kChangingAboveKept = 8 };
  // Records that a world value of this transform is kept, so that a change above reaches it.
  void Keep(KeptBit bit) const;
  // After any change of the local values or the parent: drops the kept world values of this
  // transform and of everything below it, and marks it and the transforms above it as changed.
  void Moved();
  // Drops the kept world values of this transform and of everything below it.
  void ForgetKept();
  // One level of TransformPoint and of InverseTransformPoint: a point in this transform's space
  // to its parent's, and back.
  Vector3 ToParent(Vector3 local) const;
  Vector3 FromParent(Vector3 inParent) const;
  // The nearest transform above this one whose locals are not the identity's (null: none),
  // kept like a world value.
  const Transform* ChangingAbove() const;

  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // World values as last walked, valid where `kept_` says.
  mutable Vector3 worldPosition_;
  mutable float worldRotation_ = 0;
  mutable Vector3 worldScale_ = Vector3::one();
  mutable const Transform* changingAbove_ = nullptr;
  mutable uint8_t kept_ = 0;
  // This transform or one below keeps a world value; every transform above one that does is
  // marked too, so Moved() descends only where something is kept.
  mutable bool keepsBelow_ = false;
  // See changedBelow(); every transform above a changed one is marked too.
  bool changedBelow_ = true;
  // The local values are the identity's (position +0, no turn, scale 1), which most UI levels
  // between an object and its canvas are: walks skip the arithmetic that cannot change a point.
  bool identityLocal_ = true;
  bool isRect_ = false;
};

}  // namespace Platform
