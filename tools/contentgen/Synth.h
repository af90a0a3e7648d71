#pragma once
#include <cstdint>
#include <string_view>

#include "tools/contentgen/Rng.h"

namespace ContentGen {

// The synth's building blocks: pitches, band-limited oscillators, envelopes, filters and noise.
class Synth {
 public:
  // MIDI note number of a name like "c4" (60), "f#5", "bb3"; -1 for a rest ("r") or a bad name.
  static int ParseNote(std::string_view name);
  static double Frequency(double midi);

  // Oscillators take the phase in cycles (any real) and, for the band-limited ones, the phase step
  // per sample.
  static double Sine(double phase);
  static double Triangle(double phase);
  static double Saw(double phase, double step);
  static double Square(double phase, double step, double width = 0.5);

  // Attack then exponential decay to -60 dB after `decay` seconds.
  static double Pluck(double t, double attack, double decay);
  // Attack, decay to sustain while held, release after `length`.
  static double Adsr(double t, double length, double attack, double decay, double sustain, double release);

  // One-pole low-pass (and its high-pass complement).
  class OnePole {
   public:
    void SetCutoff(double hz, double sampleRate);
    double LowPass(double x);
    double HighPass(double x) { return x - LowPass(x); }

   private:
    double a_ = 0, z_ = 0;
  };

  // Two-pole state variable filter (topology-preserving), stable under fast cutoff changes.
  class Svf {
   public:
    void Set(double hz, double q, double sampleRate);
    // Returns the low-pass output; band and high are left in the fields below.
    double Process(double x);
    double band = 0, high = 0;

   private:
    double g_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0;
  };

  // A sine by rotating a phasor: one step is a few multiplies, no std::sin per sample.
  class SineOsc {
   public:
    SineOsc(double hz, double sampleRate, double phase = 0);
    double Next();

   private:
    double c_, s_, stepCos_, stepSin_;
    int count_ = 0;
  };

  // Linear attack, then exponential decay to -60 dB over `decay` seconds, by multiplication.
  class Envelope {
   public:
    Envelope(double attack, double decay, double sampleRate);
    double Next();

   private:
    double value_ = 0, rise_, fall_;
    bool rising_;
  };

  // White noise in [-1, 1) from a seeded generator.
  class Noise {
   public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    double Next() { return rng_.Unit() * 2 - 1; }

   private:
    Rng rng_;
  };
};

}  // namespace ContentGen
