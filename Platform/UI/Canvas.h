#pragma once
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Core/WeakRef.h"
#include "Platform/UI/Camera.h"

namespace Platform {

class RectTransform;

// The root of a UI tree, drawn in front of the world. Its object's transform has scale 0.01, so
// one world unit is 100 canvas units and everything below it has world positions in world
// units; the canvas centre is the world origin, y up. A CanvasScaler on the same object sizes it
// (canvas size = screen / scale factor); without one a canvas unit is a screen pixel.
// Canvases draw by sortingOrder, then in the order they were enabled; inside one canvas in
// hierarchy order, depth first, later siblings over earlier ones.
class Canvas final : public Component {
 public:
  static constexpr float kCanvasUnitsPerWorldUnit = 100;

  // Canvases with a higher order draw over those with a lower one.
  int sortingOrder = 0;

  Camera* worldCamera() const { return worldCamera_.Get(); }
  // The camera that views the canvas; the canvas keeps its size in step with the screen.
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

  // Screen pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  float pixelsPerWorldUnit() const { return scaleFactor_ * kCanvasUnitsPerWorldUnit; }
  RectTransform* rectTransform() const;

  // Screen pixels (origin bottom left) <-> world units.
  Vector2 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  // Screen pixels <-> canvas units measured from the canvas centre.
  Vector2 ScreenToCanvasPoint(Vector2 screen) const;
  Vector2 CanvasToScreenPoint(Vector2 canvas) const;

  // Sizes the canvas for the current screen and re-places every rectangle in it.
  void Refresh();
  // The same, re-placing only what changed since the last refresh (once a frame).
  void RefreshChanged();
  // The canvas that `component`'s object is drawn in (the nearest up the tree), or null.
  static Canvas* Of(const Component* component);
  // Enabled canvases that are not inside another canvas, in drawing order (replaces `out`).
  static void GetRootCanvases(std::vector<Canvas*>& out);
  // Refreshes every root canvas (what changed in it).
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  // Sizes the canvas for the current screen; the rectangle at its root, or null.
  RectTransform* Resize();

  float scaleFactor_ = 1;
  WeakRef<Camera> worldCamera_;
  // Enabling order, for stable drawing among equal sorting orders.
  uint64_t enabledSerial_ = 0;
};

}  // namespace Platform
