#pragma once
#include <string>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"

namespace Platform {

// Lays a screen-filling UI object out as if its parent were at least the reference size: where
// the parent is smaller in either direction, the object is made larger by the shortfall and
// scaled down by the same factor, so a layout made for the reference always fits whole (the
// extra room lies on the longer side). Elsewhere it simply fills its parent. It is the canvas
// scaler's Expand for one subtree: menus keep that fit on a canvas whose width is fixed for the
// play field.
//
// `bottomInset` keeps that much of the parent's bottom clear (a banner strip, in the parent's
// units): the object is fitted to the room above it. The children named in `reachBelowInset`
// (paths under the object) have their lower edge carried down through the inset: a panel's
// backing runs on to the screen's edge, behind the strip, while its controls stay above it.
class ReferenceFitter : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
  float bottomInset = 0;
  std::vector<std::string> reachBelowInset;

  void Awake() override { Fit(); }
  void OnEnable() override { Fit(); }
  // Again when the parent's size has changed (the canvas takes a new screen size a frame late).
  void Update() override;

  // Places the object for its parent's current size.
  void Fit();
  // How much the object is scaled down in a parent of that size: 1 when the reference fits.
  float ScaleFor(Vector2 parentSize) const;

  // The fields templates set.
  static const FieldTable& Fields();

 private:
  // The parent's size at the last fit.
  Vector2 fittedFor;
  // How far the children of reachBelowInset have been carried down, in the object's units.
  float reached = 0;
};

}  // namespace Platform
