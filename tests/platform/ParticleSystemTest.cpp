// The particle system on the manual clock: emission, motion, lives, the stop report of an effect
// of several systems, time scales, repeatability, and the pixels of a burst on the canvas.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Particles/ParticleCurve.h"
#include "Platform/Particles/ParticleStopHandler.h"
#include "Platform/Particles/ParticleSystem.h"
#include "Platform/Particles/ParticleSystemRenderer.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/UI/CanvasDrawer.h"
#include "UiTestSupport.h"

using namespace Platform;

namespace {

// Counts the stop reports of the systems on its object.
class StopCounter : public Component, public ParticleStopHandler {
 public:
  void OnParticleSystemStopped() override {
    ++stops;
    frame = Time::frameCount();
  }
  // It acts only inside the stop callback, so it asks for no per-frame calls.
  bool WantsFrameCalls() const override { return false; }
  int stops = 0;
  int64_t frame = -1;
};

class Particles : public UiTest {
 protected:
  Particles() : UiTest(400, 400) {
    // With the scaler off, one canvas unit is one pixel of the 400 by 400 surface. The pixel test
    // relies on this when it maps the canvas position (-100, 0) to the pixel (100, 200).
    canvasObject->GetComponent<CanvasScaler>()->SetEnabled(false);
    canvas->Refresh();
  }

  // A system under the canvas (canvas units), drawn by a renderer, with a short single burst.
  ParticleSystem* MakeSystem(const char* name, Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent ? parent : canvas->transform());
    auto* system = object->AddComponent<ParticleSystem>();
    object->AddComponent<ParticleSystemRenderer>();
    // Emission lasts 0.1 s and each particle lives exactly 0.5 s, so an untouched system is
    // finished soon after half a second. Tests override only the values they are about.
    system->duration = 0.1f;
    system->bursts = {{0, 10, 10}};
    system->startLifetime = {0.5f, 0.5f};
    return system;
  }
};

TEST_F(Particles, ABurstEmitsItsCountLivesItsLifeAndReportsOneStop) {
  ParticleSystem* system = MakeSystem("Burst");
  // A burst is a time, a least count and a greatest count: at time 0, somewhere from 6 to 9
  // particles.
  system->bursts = {{0, 6, 9}};
  system->stopAction = ParticleSystem::StopAction::Callback;
  auto* counter = system->gameObject()->AddComponent<StopCounter>();
  system->Play();
  EXPECT_TRUE(system->isPlaying());
  EXPECT_EQ(system->particleCount(), 0) << "nothing is emitted before the first step";
  Frames(1);
  EXPECT_GE(system->particleCount(), 6);
  EXPECT_LE(system->particleCount(), 9);
  Frames(28);  // 29 frames: just under the half-second life
  EXPECT_GT(system->particleCount(), 0);
  EXPECT_EQ(counter->stops, 0);
  // 31 frames are about 0.517 s, past both the 0.1 s of emission and the 0.5 s life, so the last
  // particle dies and the stop is reported in these frames.
  Frames(2);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_FALSE(system->isPlaying());
  EXPECT_EQ(counter->stops, 1);
  Frames(30);
  EXPECT_EQ(counter->stops, 1) << "a stopped system reports once";
}

TEST_F(Particles, AParticleFliesAlongItsConeFallsAndSlows) {
  struct Case {
    const char* what;
    Vector2 gravity;
    float drag;
  };
  for (const Case& c : {Case{"straight", {0, 0}, 0}, Case{"falling", {0, -600}, 0}, Case{"slowing", {0, 0}, 1.5f}}) {
    ParticleSystem* system = MakeSystem(c.what);
    system->bursts = {{0, 1, 1}};
    // The life of 5 s is far longer than the run, so the single particle is still there to be
    // measured.
    system->startLifetime = {5, 5};
    system->startSpeed = {300, 300};
    system->shapeAngle = 0;  // along +x
    system->shapeSpread = 0;
    system->gravity = c.gravity;
    system->drag = c.drag;
    system->Play();
    // 30 frames of 1/60 s make the half second that t stands for below.
    Frames(30);
    ASSERT_EQ(system->particleCount(), 1) << c.what;
    const ParticleSystem::Particle& p = system->particles()[0];
    const float t = 0.5f;
    if (c.drag == 0) {
      // 300 units a second for 0.5 s is 150. The falling case aims at -75 in y and is allowed 5.01
      // either way, since summing 30 steps gives -77.5.
      EXPECT_NEAR(p.position.x, 300 * t, 1) << c.what;
      // Semi-implicit steps land a little below the exact parabola.
      EXPECT_NEAR(p.position.y, 0.5f * c.gravity.y * t * t, std::fabs(c.gravity.y) * t / 60 + 0.01f) << c.what;
    } else {
      // Drag is checked by upper bounds, not exact values. At 1.5 the distance must stay under 120
      // instead of 150, and the speed under 300 * exp(-0.75) * 1.05, about 149.
      EXPECT_LT(p.position.x, 300 * t * 0.8f) << c.what;
      EXPECT_LT(p.velocity.x, 300 * std::exp(-c.drag * t) * 1.05f) << c.what;
      EXPECT_NEAR(p.position.y, 0, 1e-3f) << c.what;
    }
  }
}

TEST_F(Particles, ShapeAndRangesBoundEveryParticle) {
  ParticleSystem* system = MakeSystem("Cone");
  system->bursts = {{0, 50, 50}};
  // The cap equals the burst, so it cuts nothing off and the count of exactly 50 asserted below
  // can hold.
  system->maxParticles = 50;
  system->shapeAngle = 90;
  system->shapeSpread = 60;  // up, 30 degrees either side
  system->shapeRadius = 20;
  system->startSpeed = {100, 200};
  system->startSize = {10, 30};
  system->startColor = Color(1, 0, 0, 1);
  system->startColor2 = Color(1, 1, 0, 1);
  system->Play();
  // One tiny step emits the burst but barely moves it: at 200 units a second a particle covers
  // 0.02 units. Positions can therefore still be held against the shape's radius of 20, and
  // velocities against the starting ranges.
  system->Simulate(1e-4f);
  ASSERT_EQ(system->particleCount(), 50);
  for (const ParticleSystem::Particle& p : system->particles()) {
    const float speed = p.velocity.Length();
    EXPECT_GE(speed, 99.9f);
    EXPECT_LE(speed, 200.1f);
    // The angle is measured from +x, so a cone of 60 degrees about 90 has to give 60 to 120. The
    // extra tenth on each bound is for rounding.
    const float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
    EXPECT_GE(degrees, 59.9f);
    EXPECT_LE(degrees, 120.1f);
    EXPECT_LE(p.position.Length(), 20.1f);
    EXPECT_GE(p.size, 10);
    EXPECT_LE(p.size, 30);
    // The two start colours differ in green alone, so red is 1 and blue is 0 wherever between them
    // a particle's colour falls.
    EXPECT_EQ(p.color.r, 1);
    EXPECT_EQ(p.color.b, 0);
  }
}

TEST_F(Particles, MaxParticlesCapsEmission) {
  ParticleSystem* system = MakeSystem("Capped");
  system->bursts = {{0, 40, 40}};
  // The burst asks for 40 in a single step, so the cap has to act within the burst and not only
  // between steps.
  system->maxParticles = 12;
  system->Play();
  Frames(1);
  EXPECT_EQ(system->particleCount(), 12);
}

TEST_F(Particles, AnEffectStopsWhenItsLastSystemHasFinished) {
  ParticleSystem* root = MakeSystem("Effect");
  root->stopAction = ParticleSystem::StopAction::Callback;
  root->startLifetime = {0.2f, 0.2f};
  auto* counter = root->gameObject()->AddComponent<StopCounter>();
  ParticleSystem* longer = MakeSystem("Drops", root->transform());
  longer->startLifetime = {0.6f, 0.6f};
  ParticleSystem* delayed = MakeSystem("Sparkles", root->transform());
  // These three appear at 0.05 s and keep the default life of 0.5 s, so they end at about 0.55 s,
  // before the longer system's 0.6 s.
  delayed->bursts = {{0.05f, 3, 3}};
  root->Play();  // plays the systems below it too
  EXPECT_TRUE(longer->isPlaying());
  EXPECT_TRUE(delayed->isPlaying());
  // At 0.33 s the root's particles, which lived 0.2 s, are dead while both children still have
  // theirs. The root must keep playing and hold back its report.
  Frames(20);
  EXPECT_EQ(root->particleCount(), 0) << "the root's own particles are gone";
  EXPECT_TRUE(root->isPlaying()) << "but a system below it still has particles";
  EXPECT_TRUE(root->IsAlive());
  EXPECT_EQ(counter->stops, 0);
  // 40 frames are 0.67 s, past the end of the longest-lived child, so the root can now stop and
  // report once for the whole effect.
  Frames(20);
  EXPECT_FALSE(longer->isPlaying());
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(counter->stops, 1);
}

TEST_F(Particles, StopLetsParticlesLiveOutOrClearsThem) {
  for (const auto behavior :
       {ParticleSystem::StopBehavior::StopEmitting, ParticleSystem::StopBehavior::StopEmittingAndClear}) {
    ParticleSystem* system = MakeSystem("Stream");
    system->loop = true;
    // Without bursts the stream comes from the rate alone: 60 a second gives about 20 particles in
    // 20 frames, none yet old enough to die.
    system->bursts.clear();
    system->rateOverTime = 60;
    system->stopAction = ParticleSystem::StopAction::Callback;
    auto* counter = system->gameObject()->AddComponent<StopCounter>();
    system->Play();
    Frames(20);
    EXPECT_GT(system->particleCount(), 10);
    EXPECT_TRUE(system->isPlaying()) << "a looping system goes on";
    system->Stop(true, behavior);
    const bool cleared = behavior == ParticleSystem::StopBehavior::StopEmittingAndClear;
    // Checked before another frame runs: clearing empties the system at once, while merely ending
    // emission leaves its particles in place.
    EXPECT_EQ(system->particleCount() == 0, cleared);
    // Particles born just before the stop need their full 0.5 s, and 31 frames cover it. A cleared
    // system has nothing to wait for.
    Frames(cleared ? 1 : 31);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(counter->stops, 1);
    // Destruction is deferred, so a frame is run to complete it before the next round makes its
    // own system.
    Destroy(system->gameObject());
    Frames(1);
  }
}

TEST_F(Particles, PlayGoesOnWhileRestartBeginsAgain) {
  ParticleSystem* system = MakeSystem("Again");
  // A life of 1 s keeps the burst alive at frame 30, so the system is still playing, though its
  // 0.1 s of emission is long over.
  system->startLifetime = {1, 1};
  system->Play();
  Frames(30);
  const float time = system->time();
  const int count = system->particleCount();
  system->Play();
  EXPECT_EQ(system->time(), time);
  EXPECT_EQ(system->particleCount(), count);
  // Unlike a second Play, this sets the clock to zero and drops the living particles. The burst
  // comes only with the next step, as after a first Play.
  system->Restart();
  EXPECT_EQ(system->time(), 0);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());
  Frames(1);
  EXPECT_EQ(system->particleCount(), 10) << "the burst again";
}

TEST_F(Particles, ScaledSystemsStandStillAtTimeScaleZeroRealTimeOnesGoOn) {
  ParticleSystem* scaled = MakeSystem("Scaled");
  ParticleSystem* real = MakeSystem("Real");
  real->useUnscaledTime = true;
  for (ParticleSystem* s : {scaled, real}) {
    s->startLifetime = {0.3f, 0.3f};
    s->Play();
  }
  // Both bursts must be emitted before time is frozen, or the scaled system would have no
  // particles to hold still.
  Frames(1);
  Time::SetTimeScale(0);
  // A second of real time passes, more than the 0.3 s life, but only the unscaled system ages by
  // it.
  Frames(60);
  EXPECT_EQ(scaled->particleCount(), 10);
  EXPECT_TRUE(scaled->isPlaying());
  EXPECT_EQ(real->particleCount(), 0);
  EXPECT_FALSE(real->isPlaying());
  Time::SetTimeScale(1);
  // The scaled system resumes from its single earlier frame: 21 frames in all are 0.35 s, past its
  // life of 0.3 s.
  Frames(20);
  EXPECT_FALSE(scaled->isPlaying());
}

// Positions of every particle of a fresh spray after 12 frames, from a given engine seed.
std::vector<float> Spray(Particles& test, ParticleSystem* system, uint64_t seed, int frames) {
  // The engine's stream is seeded before the restart because a system with automatic seeding
  // follows it. Seeding later could leave the spray depending on earlier draws.
  Random::InitState(seed);
  system->bursts = {{0, 20, 30}};
  system->maxParticles = 40;
  system->startSpeed = {50, 400};
  system->startSpin = {-90, 90};
  system->gravity = {0, -500};
  system->Restart();
  (void)test;
  std::vector<float> out;
  // Stepping by hand keeps the step fixed and runs no frames. Twelve steps are 0.2 s, within the
  // 0.5 s life, so no particle is missing from the result.
  for (int i = 0; i < frames; ++i) system->Simulate(1.0f / 60);
  for (const auto& p : system->particles()) {
    out.push_back(p.position.x);
    out.push_back(p.position.y);
    // Three floats go in for each particle, so sprays with different counts also compare as
    // different.
    out.push_back(p.rotation);
  }
  return out;
}

TEST_F(Particles, TheSameSeedGivesTheSameSprayAnotherSeedAnother) {
  ParticleSystem* system = MakeSystem("Spray");
  const std::vector<float> first = Spray(*this, system, 7, 12);
  const std::vector<float> again = Spray(*this, system, 7, 12);
  const std::vector<float> other = Spray(*this, system, 8, 12);
  ASSERT_FALSE(first.empty());
  // The floats are compared exactly: a repeated seed must repeat every draw and every step, not
  // just come close.
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // A fixed seed repeats whatever the engine's stream did meanwhile.
  system->autoRandomSeed = false;
  system->randomSeed = 99;
  // The engine seeds 1 and 2 differ on purpose, so equal sprays can only come from the system's
  // own seed.
  const std::vector<float> fixedA = Spray(*this, system, 1, 12);
  const std::vector<float> fixedB = Spray(*this, system, 2, 12);
  EXPECT_EQ(fixedA, fixedB);
}

TEST(ParticleCurve, KeysAreJoinedByStraightLinesAndHeldBeyondTheEnds) {
  // Each key is a time and a value. At 0.4, halfway from 0.2 to 0.6, the value is 0.5; at 0.8,
  // halfway from 1 down to 0.5, it is 0.75. Times 0 and 1.5 lie outside the keys and take the
  // nearest end's value.
  const ParticleCurve rise{{0.2f, 0}, {0.6f, 1}, {1, 0.5f}};
  struct Case {
    float t;
    float value;
  };
  for (const Case& c :
       {Case{0, 0}, Case{0.2f, 0}, Case{0.4f, 0.5f}, Case{0.6f, 1}, Case{0.8f, 0.75f}, Case{1, 0.5f}, Case{1.5f, 0.5f}})
    EXPECT_NEAR(rise.Evaluate(c.t), c.value, 1e-5f) << c.t;
  EXPECT_EQ(ParticleCurve{}.Evaluate(0.3f), 1) << "no keys: no change";
}

// The pixels of a drawing, top left first.
struct Picture {
  std::vector<uint8_t> rgba;
  int width = 0;
  int height = 0;
  // Rows follow each other without gaps, four bytes to a pixel: at width 400, pixel (100, 200)
  // starts at byte 320400. The caller must keep x and y inside the picture.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture DrawCanvas(const char* saveAs) {
  SoftwareRenderer renderer(400, 400);
  renderer.Clear(Color::Hex(0x202030));
  CanvasDrawer::DrawAll(renderer);
  renderer.Present();
  Picture picture;
  renderer.ReadPixels(picture.rgba, picture.width, picture.height);
  // FRUITSTACK_SHOTS=DIR keeps the pictures to look at.
  if (const char* dir = std::getenv("FRUITSTACK_SHOTS")) renderer.SavePng(std::string(dir) + "/" + saveAs);
  return picture;
}

TEST_F(Particles, ABurstShowsOnTheCanvasUnderTheImagesDrawnAfterIt) {
  ParticleSystem* system = MakeSystem("Burst");
  system->bursts = {{0, 24, 24}};
  system->startSpeed = {150, 150};
  // Particles 40 across, centred 50 from the middle, cover radii 30 to 70. Around pixel (100, 200)
  // that is x from 30 to 170 and y from 130 to 270, the limits checked below.
  system->startSize = {40, 40};
  system->startColor = Color::Hex(0xff5030);
  system->startColor2 = Color::Hex(0xff5030);
  system->startLifetime = {2, 2};
  system->transform()->SetLocalPosition({-100, 0, 0});  // pixel (100, 200)
  // An image drawn after the burst (a later sibling) covers the ring's right half and beyond.
  Image* cover = AddImage("Cover", {50, 0}, {300, 400});
  cover->SetColor(Color::Hex(0x3060ff));
  system->Play();
  Frames(20);  // a third of a second: a ring of radius 50

  const Picture picture = DrawCanvas("particles_burst.png");
  int burstLeft = 0, burstRight = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint8_t* px = picture.At(x, y);
      // The burst's colour is 255, 80, 48. The background and the cover both have a red below 50,
      // so neither can be taken for it.
      const bool orange = px[0] > 200 && px[1] > 40 && px[1] < 130 && px[2] < 100;
      if (orange) (x < 100 ? burstLeft : burstRight)++;
      EXPECT_FALSE(orange && (x < 30 || x > 170 || y < 130 || y > 270))
          << "nothing beyond the ring at " << x << ", " << y;
    }
  EXPECT_GT(burstLeft, 1200) << "the left half of the ring shows";
  EXPECT_EQ(burstRight, 0) << "the image drawn later covers the right half";
  // This pixel lies in the cover's first column. Both the cover's red (0x30) and the background's
  // (0x20) are under the limit, so only a leftover particle could fail it.
  const uint8_t* centre = picture.At(100, 200);
  EXPECT_LT(centre[0], 0x40) << "the middle of the ring has flown apart";
}

}  // namespace
