/*
 * Emits, ages and moves the particles of an effect. BeginPlay resets the state for a run; Update
 * then calls Advance, which first emits for the time covered and afterwards moves the particles,
 * dropping the dead ones in place. LateUpdate ends the run once this system and those below it
 * have nothing left, then carries out the stop action. playing_ marks a run not yet ended and
 * emitting_ one that may still produce particles, so a stopped system keeps moving those it has.
 * Calls on children pass false for withChildren, because VisitBelow already reaches every depth.
 */
#include "Platform/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/World.h"
#include "Platform/Particles/ParticleStopHandler.h"
#include "Platform/Particles/ParticleSystemRenderer.h"
#include "Platform/Render/ColorFields.h"

namespace Platform {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Kept in the order of StopAction's values, since Name and Parse convert between index and value.
constexpr const char* kStopActionNames[] = {"None", "Disable", "Destroy", "Callback"};

// Visits every particle system below `at` whose objects are switched on (activeSelf all the way
// down): an effect being woken for the first time is not active in the hierarchy yet.
template <class Call>
void VisitBelow(const Transform& at, Call& call) {
  for (const Transform* child : at.children()) {
    const GameObject* object = child->gameObject();
    if (!object->activeSelf()) continue;
    for (const auto& c : object->components())
      if (auto* system = ComponentAs<ParticleSystem>(c.get())) call(*system);
    VisitBelow(*child, call);
  }
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

template <class Call>
void ParticleSystem::ForChildren(Call call) const {
  VisitBelow(*transform(), call);
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
  return gameObject()->GetComponent<ParticleSystemRenderer>();
}

void ParticleSystem::Play(bool withChildren) {
  if (!playing_) BeginPlay();
  if (withChildren) ForChildren([](ParticleSystem& child) { child.Play(false); });
}

void ParticleSystem::Restart(bool withChildren) {
  // A run that has neither advanced nor emitted is already at its start and is kept, for instance
  // when OnEnable has just played the system.
  if (!(playing_ && emitting_ && !advanced_ && particles_.empty())) {
    playing_ = false;
    BeginPlay();
  }
  if (withChildren) ForChildren([](ParticleSystem& child) { child.Restart(false); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  // playing_ stays set, so LateUpdate still notices the end of the run and carries out the stop
  // action.
  emitting_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
  if (withChildren) ForChildren([behavior](ParticleSystem& child) { child.Stop(false, behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) ForChildren([](ParticleSystem& child) { child.Clear(false); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
  Advance(seconds);
  if (withChildren) ForChildren([seconds](ParticleSystem& child) { child.Advance(seconds); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // An emitting system counts as alive even with no particles, as when it waits for a late burst.
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  bool alive = false;
  ForChildren([&alive](const ParticleSystem& child) { alive = alive || child.IsAlive(false); });
  return alive;
}

void ParticleSystem::BeginPlay() {
  // The only allocation of a system's life; later plays reuse the array.
  const size_t capacity = static_cast<size_t>(std::max(maxParticles, 0));
  if (particles_.capacity() < capacity) particles_.reserve(capacity);
  particles_.clear();
  playing_ = true;
  emitting_ = true;
  advanced_ = false;
  time_ = 0;
  rateDebt_ = 0;
  // A fixed seed repeats the same stream on every play and draws nothing from the shared Random.
  // The cast through uint32_t avoids sign extension: -1 becomes 4294967295.
  const uint64_t seed = autoRandomSeed ? static_cast<uint64_t>(Random::Range(0, std::numeric_limits<int>::max()))
                                       : static_cast<uint64_t>(static_cast<uint32_t>(randomSeed));
  rng_ = seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL;
}

float ParticleSystem::Random01() {
  // splitmix64: a small, well-mixed stream of its own.
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly. Dividing by 16777215 gives 0 to 1 with both ends
  // possible.
  return static_cast<float>(z >> 40) / static_cast<float>((1u << 24) - 1);
}

float ParticleSystem::EmitAngle(int index, int count) {
  // Even spreading gives each particle its own slice and a random place within it: index 1 of 4
  // gets a share from 0.25 to 0.5, which for a spread of 360 is 90 to 0 degrees below shapeAngle.
  // Both branches use one draw.
  const float share = spreadEvenly ? (static_cast<float>(index) + Random01()) / static_cast<float>(count) : Random01();
  return (shapeAngle + (share - 0.5f) * shapeSpread) * kDegrees;
}

void ParticleSystem::Emit(int count) {
  const size_t room = static_cast<size_t>(std::max(maxParticles, 0));
  // Particles beyond the cap are dropped, not owed to a later step. The order of the draws below
  // is part of what a fixed seed reproduces, so reordering them changes such effects.
  for (int i = 0; i < count && particles_.size() < room; ++i) {
    Particle p;
    const float angle = EmitAngle(i, count);
    const Vector2 direction{std::cos(angle), std::sin(angle)};
    // The distance is picked evenly along the radius, so particles gather more densely towards the
    // centre.
    p.position = direction * (shapeRadius * Random01());
    p.velocity = direction * startSpeed.Lerp(Random01());
    // Even a zero or negative range gives a millisecond of life.
    p.lifetime = std::max(startLifetime.Lerp(Random01()), 1e-3f);
    p.size = startSize.Lerp(Random01());
    p.rotation = startRotation.Lerp(Random01());
    p.spin = startSpin.Lerp(Random01());
    // One draw serves all four channels, which keeps the colour on the line between the two start
    // colours.
    const float t = Random01();
    p.color = {Lerp(startColor.r, startColor2.r, t), Lerp(startColor.g, startColor2.g, t),
               Lerp(startColor.b, startColor2.b, t), Lerp(startColor.a, startColor2.a, t)};
    particles_.push_back(p);
  }
}

void ParticleSystem::EmitBursts(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    // The window includes its start but not its end, so a burst on the border of two steps fires
    // once, in the later one.
    if (burst.time < from || burst.time >= to) continue;
    const int lo = std::min(burst.minCount, burst.maxCount);
    const int hi = std::max(burst.minCount, burst.maxCount);
    // Rounds to the nearest count: for 2 to 4, a draw of 0.6 gives 2 + floor(1.7) = 3.
    Emit(lo + static_cast<int>(std::floor(Random01() * static_cast<float>(hi - lo) + 0.5f)));
  }
}

void ParticleSystem::Advance(float seconds) {
  if (!playing_ || seconds <= 0) return;
  advanced_ = true;
  if (emitting_) {
    // With a duration of zero each step would be zero long and the loop below would never finish.
    const float safeDuration = std::max(duration, 1e-3f);
    float left = seconds;
    // A long step may cross the end of a cycle (or several, looping).
    while (left > 0 && emitting_) {
      // Stops at the cycle's end: looping with duration 1, time_ 0.75 and 0.5 seconds left, it
      // steps 0.25, wraps, then steps 0.25 more.
      const float step = std::min(left, safeDuration - time_);
      EmitBursts(time_, time_ + step);
      // The fraction is carried over between steps and cycles. At a rate of 10 and steps of 0.016,
      // each adds 0.16; the seventh reaches 1.12, emits one and leaves 0.12.
      rateDebt_ += rateOverTime * step;
      if (rateDebt_ >= 1) {
        const int whole = static_cast<int>(rateDebt_);
        rateDebt_ -= static_cast<float>(whole);
        Emit(whole);
      }
      time_ += step;
      left -= step;
      if (time_ >= safeDuration) {
        if (loop) {
          time_ = 0;
        } else {
          time_ = safeDuration;
          emitting_ = false;
        }
      }
    }
  }
  // Clamped at zero so that strong drag over a long step halts particles instead of reversing
  // them. The full step also applies to particles emitted just above.
  const float keep = std::max(0.0f, 1 - drag * seconds);
  size_t alive = 0;
  for (Particle& p : particles_) {
    p.age += seconds;
    if (p.age >= p.lifetime) continue;
    p.velocity = (p.velocity + gravity * seconds) * keep;
    p.position = p.position + p.velocity * seconds;
    p.rotation += p.spin * seconds;
    // alive never runs ahead of the particle being read, so this overwrites only entries already
    // visited.
    particles_[alive++] = p;
  }
  // Survivors keep their order: later particles draw over earlier ones, every frame alike.
  particles_.resize(alive);
}

void ParticleSystem::OnEnable() {
  // A child that also plays on its own OnEnable is not started twice, because Play skips a system
  // already playing.
  if (playOnAwake) Play(true);
}

void ParticleSystem::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::LateUpdate() {
  if (!playing_ || IsAlive(true)) return;
  // Cleared before the action, so it runs once per run and a handler that calls Play starts a run
  // that lasts.
  playing_ = false;
  CarryOutStopAction();
}

void ParticleSystem::CarryOutStopAction() {
  switch (stopAction) {
    case StopAction::None:
      break;
    case StopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case StopAction::Destroy:
      Destroy(gameObject());
      break;
    case StopAction::Callback: {
      // A handler may park or deactivate the object: walk by index and stop when it goes.
      const auto& components = gameObject()->components();
      for (size_t i = 0; i < components.size(); ++i)
        if (auto* handler = dynamic_cast<ParticleStopHandler*>(components[i].get());
            handler && components[i]->enabled())
          handler->OnParticleSystemStopped();
      break;
    }
  }
}

const FieldTable& ParticleSystem::Fields() {
  using P = ParticleSystem;
  static const RecordFields<P> table = RecordFields<P>()
                                           .Add("duration", &P::duration)
                                           .Add("loop", &P::loop)
                                           .Add("playOnAwake", &P::playOnAwake)
                                           .Add("useUnscaledTime", &P::useUnscaledTime)
                                           .Add("maxParticles", &P::maxParticles)
                                           .Add("autoRandomSeed", &P::autoRandomSeed)
                                           .Add("randomSeed", &P::randomSeed)
                                           .Add("stopAction", &P::stopAction)
                                           .Add("startLifetime", &P::startLifetime)
                                           .Add("startSpeed", &P::startSpeed)
                                           .Add("startSize", &P::startSize)
                                           .Add("startRotation", &P::startRotation)
                                           .Add("startSpin", &P::startSpin)
                                           .Add("startColor", &P::startColor)
                                           .Add("startColor2", &P::startColor2)
                                           .Add("gravity", &P::gravity)
                                           .Add("drag", &P::drag)
                                           .Add("bursts", &P::bursts)
                                           .Add("rateOverTime", &P::rateOverTime)
                                           .Add("shapeAngle", &P::shapeAngle)
                                           .Add("shapeSpread", &P::shapeSpread)
                                           .Add("shapeRadius", &P::shapeRadius)
                                           .Add("spreadEvenly", &P::spreadEvenly)
                                           .Add("sizeOverLifetime", &P::sizeOverLifetime)
                                           .Add("alphaOverLifetime", &P::alphaOverLifetime);
  return table;
}

}  // namespace Platform

std::string Platform::EnumField<Platform::ParticleSystem::StopAction>::Name(ParticleSystem::StopAction value) {
  // A negative value turns into a huge index and so is written as a number too.
  const auto index = static_cast<size_t>(value);
  return index < std::size(kStopActionNames) ? kStopActionNames[index] : std::to_string(static_cast<int>(value));
}

std::optional<Platform::ParticleSystem::StopAction> Platform::EnumField<Platform::ParticleSystem::StopAction>::Parse(
    std::string_view text) {
  // Accepts the exact name or its index, so "Destroy" and "2" mean the same; other text, including
  // numbers past the table, gives nullopt.
  for (size_t i = 0; i < std::size(kStopActionNames); ++i)
    if (text == kStopActionNames[i] || text == std::to_string(i)) return static_cast<ParticleSystem::StopAction>(i);
  return std::nullopt;
}
