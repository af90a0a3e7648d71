/*
 * Puts a posed skeleton on the canvas as one textured quad per part. Initialize builds the
 * animation state, Update feeds it time, and Draw asks it for the poses, chains each part's map to
 * its parent's and adds the quads. Without a state, Update and Draw do nothing.
 */
#include "Platform/Spine/SkeletonGraphic.h"

#include <cmath>
#include <numbers>

#include "Platform/Core/Time.h"
#include "Platform/Render/ColorFields.h"
#include "Platform/UI/DrawContext.h"

namespace Platform {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Scales first, then turns, then moves. A turn of 90 degrees with scale (2, 1) sends the x axis to
// (0, 2) and the y axis to (-1, 0).
Affine2D PartMap(const AnimationState::PartPose& pose) {
  const float c = std::cos(pose.rotation * kDegrees);
  const float s = std::sin(pose.rotation * kDegrees);
  return {c * pose.scale.x, s * pose.scale.x, -s * pose.scale.y, c * pose.scale.y, pose.position.x, pose.position.y};
}

}  // namespace

SkeletonGraphic::SkeletonGraphic() { raycastTarget = false; }
SkeletonGraphic::~SkeletonGraphic() = default;

void SkeletonGraphic::Initialize(bool overwrite) {
  // Data other than what the state was built from causes a rebuild even without `overwrite`.
  if (state_ && !overwrite && builtFrom_ == skeletonDataAsset) return;
  // Ends the old state, and with it any pointer got from animationState().
  state_.reset();
  builtFrom_ = skeletonDataAsset;
  if (!skeletonDataAsset) return;
  state_ = std::make_unique<AnimationState>(skeletonDataAsset);
  // If the name is unknown, the error is logged and the state stays, showing the setup pose.
  if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Awake() {
  // Without `overwrite`, so a state already built from the same data keeps its progress.
  if (skeletonDataAsset) Initialize(false);
}

void SkeletonGraphic::Update() {
  // A `timeScale` of zero or less freezes the animations, as the state ignores such steps.
  if (state_) state_->Update((unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale);
}

void SkeletonGraphic::Draw(DrawContext& context) {
  if (!state_) return;
  state_->Apply(poses_);
  const auto& parts = state_->data().parts();
  world_.resize(parts.size());
  const std::shared_ptr<const Texture> texture = material ? material->mainTexture() : nullptr;
  const Color tint = color_ * (material ? material->color() : Color::White());
  const Affine2D toPixels = context.PixelMap(*transform());
  for (size_t i = 0; i < parts.size(); ++i) {
    const SkeletonData::Part& part = parts[i];
    const Affine2D local = PartMap(poses_[i]);
    // Parents come earlier in the list, so their map is already this frame's. A hat at (0, 90) on
    // an unturned, unscaled body at (0, 30) lands at (0, 120).
    world_[i] = part.parent >= 0 ? world_[static_cast<size_t>(part.parent)] * local : local;
    Color color = part.color * tint;
    // Only the part's own alpha counts; a parent's fade is not passed on.
    color.a *= poses_[i].alpha;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && part.region.width > 0 && part.region.height > 0) {
      const float w = static_cast<float>(texture->width());
      const float h = static_cast<float>(texture->height());
      // Pixels to fractions of the texture: x 128 and width 64 in a texture 256 wide give 0.5 to
      // 0.75.
      u0 = part.region.x / w;
      v0 = part.region.y / h;
      u1 = (part.region.x + part.region.width) / w;
      v1 = (part.region.y + part.region.height) / h;
    }
    const Rect area(-part.size.x / 2, -part.size.y / 2, part.size.x, part.size.y);
    context.AddQuad(texture, toPixels * world_[i], area, u0, v0, u1, v1, color);
  }
}

const FieldTable& SkeletonGraphic::Fields() {
  using S = SkeletonGraphic;
  // Built once, on the first call. A new setting needs its own line here to be in the table.
  static const RecordFields<S> table = RecordFields<S>()
                                           .Base<Graphic>(Graphic::Fields())
                                           .Add("skeletonDataAsset", &S::skeletonDataAsset)
                                           .Add("material", &S::material)
                                           .Add("startingAnimation", &S::startingAnimation)
                                           .Add("startingLoop", &S::startingLoop)
                                           .Add("timeScale", &S::timeScale)
                                           .Add("unscaledTime", &S::unscaledTime);
  return table;
}

}  // namespace Platform
