/*
 * Turns note names into pitches and computes, one sample at a time, the waveforms, envelopes and
 * filters a voice is built from. The plain functions are pure: the caller passes time in seconds
 * or phase in cycles. The nested classes keep running state instead, so each instance serves one
 * signal and is stepped once per sample.
 */
#include "tools/contentgen/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ContentGen {

namespace {
constexpr double kPi = 3.14159265358979323846;

double Frac(double x) { return x - std::floor(x); }

// Polynomial band-limited step, removes the aliasing of a hard edge.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

int Synth::ParseNote(std::string_view name) {
  if (name.empty() || name == "r") return -1;
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  if (letter < 'a' || letter > 'g') return -1;
  int semis = kSemis[letter - 'a'];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) semis += name[i++] == '#' ? 1 : -1;
  if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  const int octave = name[i] - '0';
  // For "bb3", b gives 11, the flat lowers it to 10, and 12 * 4 + 10 is 58.
  return 12 * (octave + 1) + semis;
}

double Synth::Frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double Synth::Sine(double phase) { return std::sin(2 * kPi * phase); }

double Synth::Triangle(double phase) {
  const double p = Frac(phase);
  return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
}

double Synth::Saw(double phase, double step) {
  const double p = Frac(phase);
  // The correction pulls both sides of the wrap to 0: -1 + 1 just after it and 1 - 1 just before
  // it.
  return 2 * p - 1 - PolyBlep(p, step);
}

double Synth::Square(double phase, double step, double width) {
  const double p = Frac(phase);
  double v = p < width ? 1.0 : -1.0;
  v += PolyBlep(p, step);
  // Shifting by the width moves the falling edge to phase 0, where PolyBlep expects a step; the
  // sign is opposite because this edge goes down.
  v -= PolyBlep(Frac(p - width + 1), step);
  return v;
}

double Synth::Pluck(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // exp(-6.9) is about 0.001, which is -60 dB. An attack of 0 lands here at once and is never
  // divided by.
  return std::exp(-6.9 * (t - attack) / decay);
}

double Synth::Adsr(double t, double length, double attack, double decay, double sustain, double release) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < length) return held(t);
  const double r = t - length;
  if (r >= release) return 0;
  // The release starts from the level reached at note end, so a note cut short does not jump: with
  // attack 0.1 and length 0.05 it falls from 0.5.
  return held(length) * (1 - r / release);
}

Synth::SineOsc::SineOsc(double hz, double sampleRate, double phase)
    : c_(std::cos(2 * kPi * phase)),
      s_(std::sin(2 * kPi * phase)),
      stepCos_(std::cos(2 * kPi * hz / sampleRate)),
      stepSin_(std::sin(2 * kPi * hz / sampleRate)) {}

double Synth::SineOsc::Next() {
  const double out = s_;
  // The new cosine waits in a local because the sine update below still needs the old one.
  const double c = c_ * stepCos_ - s_ * stepSin_;
  s_ = s_ * stepCos_ + c_ * stepSin_;
  c_ = c;
  // Keep the phasor on the unit circle against rounding drift.
  if (++count_ == 4096) {
    count_ = 0;
    const double m = 1 / std::sqrt(c_ * c_ + s_ * s_);
    c_ *= m;
    s_ *= m;
  }
  return out;
}

Synth::Envelope::Envelope(double attack, double decay, double sampleRate)
    : rise_(attack > 0 ? 1 / (attack * sampleRate) : 1), fall_(std::exp(-6.9 / (decay * sampleRate))), rising_(true) {}

double Synth::Envelope::Next() {
  const double out = value_;
  if (rising_) {
    value_ += rise_;
    if (value_ >= 1) {
      value_ = 1;
      rising_ = false;
    }
  } else {
    value_ *= fall_;
  }
  return out;
}

void Synth::OnePole::SetCutoff(double hz, double sampleRate) { a_ = 1 - std::exp(-2 * kPi * hz / sampleRate); }

// Every call advances the state, and HighPass calls this too, so one instance can give only one of
// the two outputs per sample.
double Synth::OnePole::LowPass(double x) {
  z_ += a_ * (x - z_);
  return z_;
}

void Synth::Svf::Set(double hz, double q, double sampleRate) {
  // The cap at 0.45 of the sample rate keeps the tangent away from its pole at half the rate.
  g_ = std::tan(kPi * std::min(hz, sampleRate * 0.45) / sampleRate);
  k_ = 1 / q;
}

double Synth::Svf::Process(double x) {
  const double a1 = 1 / (1 + g_ * (g_ + k_));
  const double v3 = x - ic2_;
  const double v1 = a1 * ic1_ + g_ * a1 * v3;
  const double v2 = ic2_ + g_ * v1;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  band = v1;
  high = x - k_ * v1 - v2;
  return v2;
}

}  // namespace ContentGen
