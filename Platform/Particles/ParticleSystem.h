#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/FieldTable.h"
#include "Platform/Core/Vector2.h"
#include "Platform/Particles/ParticleBurst.h"
#include "Platform/Particles/ParticleCurve.h"
#include "Platform/Particles/ParticleRange.h"
#include "Platform/Render/Color.h"

namespace Platform {

class ParticleSystemRenderer;

// Bursts of particles in the object's local space (canvas units under a canvas): each particle
// starts in the emission shape with a life, a speed along a direction of the cone, a size, a
// turn and a spin and a colour, each picked between its range's ends; it then falls under
// `gravity`, slows by `drag`, turns, and follows the size and alpha curves over its life. A
// ParticleSystemRenderer on the same object draws it, in the canvas's hierarchy order.
//
// Play starts a cycle of `duration` seconds in which the bursts (and `rateOverTime`) emit; a
// looping system starts the next cycle, a non-looping one stops emitting and is done once its
// last particle has gone. A system with systems below it in the tree (an effect of several)
// plays, stops and clears them with itself, and is done only when they all are; it then carries
// out its stop action (a Callback reaches the ParticleStopHandler components of its object).
//
// Particles live in an array sized to maxParticles on the first play, so playing again and every
// frame after allocates nothing. Random picks come from the system's own stream, seeded from
// Platform::Random on every play (or from randomSeed): a run with the same seed repeats exactly.
class ParticleSystem final : public Component {
 public:
  enum class StopAction { None, Disable, Destroy, Callback };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // --- Main ---
  // Seconds of one emission cycle.
  float duration = 1;
  bool loop = false;
  // Plays whenever the object becomes active (also the first time).
  bool playOnAwake = false;
  // Runs on real time, through pauses; else on scaled time (stops at time scale 0).
  bool useUnscaledTime = false;
  // Particles alive at once; emission beyond it is dropped.
  int32_t maxParticles = 100;
  // True: a new seed from Platform::Random on every play. False: randomSeed every time, so every
  // play looks the same.
  bool autoRandomSeed = true;
  int32_t randomSeed = 0;
  StopAction stopAction = StopAction::None;

  // --- Every particle's start, picked per particle ---
  // Seconds.
  ParticleRange startLifetime{1, 1};
  // Units per second along the particle's direction.
  ParticleRange startSpeed{100, 100};
  // Side of the particle's square, units.
  ParticleRange startSize{40, 40};
  // Degrees, counter-clockwise.
  ParticleRange startRotation{0, 0};
  // Degrees per second.
  ParticleRange startSpin{0, 0};
  // A colour between these two, channel by channel.
  Color startColor = Color::White();
  Color startColor2 = Color::White();

  // --- Motion ---
  // Units per second squared, in local axes (y up).
  Vector2 gravity{0, 0};
  // Share of the speed lost per second (0: none; 2: about 86 % in one second).
  float drag = 0;

  // --- Emission ---
  std::vector<ParticleBurst> bursts{ParticleBurst{}};
  // Particles per second, spread evenly over the cycle.
  float rateOverTime = 0;

  // --- Shape: a cone of directions from a disc ---
  // Direction of the cone's axis, degrees counter-clockwise from +x (90: up).
  float shapeAngle = 90;
  // Opening of the cone, degrees; 360 throws all round.
  float shapeSpread = 360;
  // Particles start this far at most from the centre, along their direction (units).
  float shapeRadius = 0;
  // A burst's particles take evenly spaced directions across the cone (each jittered within
  // its share) instead of random ones: a splash all round, with no side left bare.
  bool spreadEvenly = false;

  // --- Over a particle's life ---
  ParticleCurve sizeOverLifetime;
  ParticleCurve alphaOverLifetime;

  // Starts the system (and, withChildren, the systems below it) from the beginning of a cycle;
  // a system that is playing already goes on as it was.
  void Play(bool withChildren = true);
  // Clears and plays from the beginning, also when playing. A system at the very beginning of a
  // play already (nothing simulated yet) is left as it is, keeping its seed.
  void Restart(bool withChildren = true);
  // Ends emission; the particles live out their lives unless told to go at once.
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes every particle; emission goes on.
  void Clear(bool withChildren = true);
  // Advances the system by `seconds` as a frame would (tests, tools).
  void Simulate(float seconds, bool withChildren = true);

  // Played and not yet done (it or a system below it still emits or has particles).
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Nothing playing here.
  bool isStopped() const { return !playing_; }
  // It, or withChildren a system below it, still emits or has particles.
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // The renderer on the same object, or null.
  ParticleSystemRenderer* renderer() const;

  // One live particle, as the renderer reads it.
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
    Color color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  static const FieldTable& Fields();

 private:
  // The systems below this one in the tree (nearest first), active ones only.
  template <class Call>
  void ForChildren(Call call) const;
  void BeginPlay();
  void Advance(float seconds);
  void Emit(int count);
  // The direction (radians) of particle `index` of `count` emitted together.
  float EmitAngle(int index, int count);
  void EmitBursts(float from, float to);
  float Random01();
  void CarryOutStopAction();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  // Seconds into the current cycle.
  float time_ = 0;
  // Fractional particles owed by rateOverTime.
  float rateDebt_ = 0;
  // Whether anything was simulated since the play began.
  bool advanced_ = false;
  uint64_t rng_ = 0;
};

}  // namespace Platform

template <>
struct Platform::EnumField<Platform::ParticleSystem::StopAction> {
  static constexpr const char* typeName = "ParticleSystemStopAction";
  static std::string Name(ParticleSystem::StopAction value);
  static std::optional<ParticleSystem::StopAction> Parse(std::string_view text);
};
