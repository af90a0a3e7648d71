#pragma once
#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector3.h"
#include "Platform/Render/Color.h"

namespace Platform {

// An orthographic view of the world centred on the camera's position. The canvas it renders
// sets its size, so that the canvas fills the screen: half the screen height is
// `orthographicSize` world units.
class Camera : public Component {
 public:
  // Half the visible height in world units.
  float orthographicSize = 5;
  // Fills the screen behind the canvas.
  Color backgroundColor = Color::Hex(0x2b2d42);

  // The first enabled camera, or null.
  static Camera* main();

  // Screen pixels (origin bottom left) <-> world units; z passes through.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float pixelsPerWorldUnit() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

  // The fields templates set.
  static const FieldTable& Fields();
};

}  // namespace Platform
