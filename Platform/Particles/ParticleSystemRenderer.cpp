/*
 * Turns the live particles of the ParticleSystem on the same object into one textured quad each.
 * Every draw reads the particle array afresh and keeps no copy; size and alpha come from the
 * system's lifetime curves, while texture and tint come from this renderer's material.
 */
#include "Platform/Particles/ParticleSystemRenderer.h"

#include <cmath>
#include <numbers>

#include "Platform/Core/GameObject.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Render/BuiltinSprites.h"
#include "Platform/Render/ColorFields.h"
#include "Platform/UI/DrawContext.h"

namespace Platform {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;
constexpr float kRadiansToDegrees = 180 / std::numbers::pi_v<float>;

}  // namespace

ParticleSystemRenderer::ParticleSystemRenderer() : material_(std::make_shared<ParticleMaterial>()) {
  raycastTarget = false;
}

bool ParticleSystemRenderer::Raycast(Vector2, const Canvas&) const { return false; }

void ParticleSystemRenderer::Draw(DrawContext& context) {
  const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
  if (!system || system->particles().empty()) return;
  // Fetched once, on the first draw that has particles, then shared by all renderers as the
  // fallback for a material with no texture.
  static const std::shared_ptr<const Texture> disc = BuiltinSprites::Circle()->texture();
  const std::shared_ptr<const Texture> texture =
      material_->mainTexture ? std::shared_ptr<const Texture>(material_->mainTexture) : disc;
  const Color tint = color_ * material_->color;
  const Affine2D toPixels = context.PixelMap(*transform());
  const Rect square(-0.5f, -0.5f, 1, 1);
  for (const ParticleSystem::Particle& p : system->particles()) {
    // Share of life used up, the input of both curves: age 0.5 of lifetime 2 gives 0.25.
    const float life = p.age / p.lifetime;
    const float size = p.size * system->sizeOverLifetime.Evaluate(life);
    Color color = p.color * tint;
    color.a *= system->alphaOverLifetime.Evaluate(life);
    if (size <= 0 || color.a <= 0) continue;
    // A particle at rest has no direction to face, so it keeps its own rotation. Velocity (0, 100)
    // gives 90 degrees, plus rotationOffset.
    const float degrees = alignToDirection && (p.velocity.x != 0 || p.velocity.y != 0)
                              ? std::atan2(p.velocity.y, p.velocity.x) * kRadiansToDegrees + rotationOffset
                              : p.rotation;
    // Size is multiplied into both terms, so one matrix scales and turns the unit square about its
    // centre before moving it to the particle's position.
    const float c = std::cos(degrees * kDegrees) * size;
    const float s = std::sin(degrees * kDegrees) * size;
    const Affine2D local{c, s, -s, c, p.position.x, p.position.y};
    context.AddQuad(texture, toPixels * local, square, 0, 0, 1, 1, color);
  }
}

const FieldTable& ParticleSystemRenderer::Fields() {
  using R = ParticleSystemRenderer;
  static const RecordFields<R> table = RecordFields<R>()
                                           .Base<Graphic>(Graphic::Fields())
                                           .Add("texture", &R::texture, &R::SetTexture)
                                           .Add("materialColor", &R::materialColor, &R::SetMaterialColor)
                                           .Add("alignToDirection", &R::alignToDirection)
                                           .Add("rotationOffset", &R::rotationOffset);
  return table;
}

}  // namespace Platform
