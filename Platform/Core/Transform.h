#pragma once
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector3.h"

namespace Platform {

// Position, z rotation (degrees, counter-clockwise) and scale of an object relative to its
// parent, and the parent/child tree. World values are derived through the parents.
class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }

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

 private:
  friend class GameObject;
  friend class World;

  // Leaves the parent's child list without touching activity (the object is being destroyed).
  void SetParentDetached();

  Vector3 localPosition_;
  float localRotation_ = 0;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  bool isRect_ = false;
};

}  // namespace Platform
