#pragma once

namespace Platform {

// Something with an opacity a tween can fade (a UI graphic, a group); see Tween::Fade.
class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  // 0 (transparent) .. 1 (opaque).
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace Platform
