#pragma once
#include <memory>

#include "Platform/Core/FieldTable.h"
#include "Platform/Particles/ParticleMaterial.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object as textured squares, turned and sized
// as each particle is, tinted by the particle's colour, the material's and this graphic's own
// colour. It is a Graphic, so the canvas draws it in hierarchy order like an image; it never
// catches the pointer. Its object needs no RectTransform.
class ParticleSystemRenderer : public Graphic {
 public:
  ParticleSystemRenderer();

  // This renderer's own material (never null): its texture may be swapped at run time.
  const std::shared_ptr<ParticleMaterial>& material() const { return material_; }

  // The material's texture, as templates set it.
  std::shared_ptr<Texture> texture() const { return material_->mainTexture; }
  void SetTexture(std::shared_ptr<Texture> texture) { material_->mainTexture = std::move(texture); }
  Color materialColor() const { return material_->color; }
  void SetMaterialColor(Color color) { material_->color = color; }

  // Turns each particle to face the way it moves (plus rotationOffset) instead of its own turn:
  // drops that fly point along their path.
  bool alignToDirection = false;
  // Degrees added to the facing of aligned particles (0: the texture's +x points forward).
  float rotationOffset = 0;

  void Draw(DrawContext& context) override;
  bool Raycast(Vector2 screenPoint, const Canvas& canvas) const override;

  static const FieldTable& Fields();

 private:
  std::shared_ptr<ParticleMaterial> material_;
};

}  // namespace Platform
