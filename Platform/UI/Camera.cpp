/*
 * Converts between screen pixels and world units around the camera's position, and keeps the list
 * of enabled cameras from which main() picks. Both conversions share pixelsPerWorldUnit, so they
 * stay exact inverses apart from rounding.
 */
#include "Platform/UI/Camera.h"

#include <algorithm>
#include <vector>

#include "Platform/Core/Application.h"
#include "Platform/Core/Transform.h"
#include "Platform/Render/ColorFields.h"

namespace Platform {
namespace {
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& cameras = Enabled();
  // Enabling again appends at the back, so a main camera that is switched off and on gives up its
  // place to the next one.
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

float Camera::pixelsPerWorldUnit() const {
  // A screen 1080 pixels high with a size of 5 gives 108 pixels per unit; a size of 0 or less
  // gives 1, which keeps ScreenToWorldPoint from dividing by zero.
  return orthographicSize > 0 ? static_cast<float>(Application::screenHeight()) / (2 * orthographicSize) : 1;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float ppu = pixelsPerWorldUnit();
  const Vector3 at = transform()->position();
  return {at.x + (screen.x - static_cast<float>(Application::screenWidth()) / 2) / ppu,
          at.y + (screen.y - static_cast<float>(Application::screenHeight()) / 2) / ppu, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float ppu = pixelsPerWorldUnit();
  const Vector3 at = transform()->position();
  return {static_cast<float>(Application::screenWidth()) / 2 + (world.x - at.x) * ppu,
          static_cast<float>(Application::screenHeight()) / 2 + (world.y - at.y) * ppu, world.z};
}

const FieldTable& Camera::Fields() {
  using C = Camera;
  static const RecordFields<C> table =
      RecordFields<C>().Add("orthographicSize", &C::orthographicSize).Add("backgroundColor", &C::backgroundColor);
  return table;
}

}  // namespace Platform
