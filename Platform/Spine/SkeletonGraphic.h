#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/FieldTable.h"
#include "Platform/Render/Affine2D.h"
#include "Platform/Spine/AnimationState.h"
#include "Platform/Spine/SkeletonData.h"
#include "Platform/Spine/SkeletonMaterial.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

// A skeleton drawn on the canvas: the parts of `skeletonDataAsset`, cut from `material`'s
// texture, posed each frame by its AnimationState (on scaled time unless `unscaledTime`). Set
// the data and the material, then Initialize; the element wakes initialised when it has data.
class SkeletonGraphic : public Graphic {
 public:
  SkeletonGraphic();
  ~SkeletonGraphic() override;

  std::shared_ptr<SkeletonData> skeletonDataAsset;
  std::shared_ptr<SkeletonMaterial> material;
  // Played on track 0 when initialised, if not empty.
  std::string startingAnimation;
  bool startingLoop = false;
  // Multiplies the time the animations advance by.
  float timeScale = 1;
  bool unscaledTime = false;

  // Builds the skeleton and a fresh animation state from `skeletonDataAsset`; without data the
  // element has no animation state. An initialised element is rebuilt only with `overwrite`.
  void Initialize(bool overwrite);
  bool IsValid() const { return state_ != nullptr; }
  // Null until initialised with data.
  AnimationState* animationState() const { return state_.get(); }

  void Awake() override;
  void Update() override;
  void Draw(DrawContext& context) override;
  bool WantsFrameCalls() const override { return true; }

  static const FieldTable& Fields();

 private:
  std::unique_ptr<AnimationState> state_;
  // The data the state was built from.
  std::shared_ptr<SkeletonData> builtFrom_;
  // Kept from frame to frame: drawing allocates nothing once warmed up.
  std::vector<AnimationState::PartPose> poses_;
  std::vector<Affine2D> world_;
};

}  // namespace Platform
