/*
 * Synthesises single notes, drum hits and noise sweeps sample by sample and adds them to the
 * caller's buffer, so overlapping sounds build up there. A voice sets up its oscillators, noise
 * and filters as locals, then passes Render a lambda giving one mono sample per frame; Render
 * handles timing and pan. Pluck runs its own loop instead, because its sound lives in a delay
 * line. The lambdas advance captured state, so they must run once per frame, in order. Noise seeds
 * come from the arguments, so a voice keeps nothing between calls.
 */
#include "tools/contentgen/Instrument.h"

#include <cmath>
#include <vector>

#include "tools/contentgen/Synth.h"

namespace ContentGen {

namespace {
// Rounds to the nearest frame and moves a negative start to frame 0; without that clamp, the cast
// to size_t would be given a negative number.
size_t FrameAt(const AudioBuffer& out, double seconds) {
  return static_cast<size_t>(std::lround(std::fmax(0.0, seconds) * out.SampleRate()));
}

// Runs `sample(t)` for every frame from `start` for `duration` seconds.
template <typename F>
void Render(AudioBuffer& out, double start, double duration, float pan, F&& sample) {
  // The lambda receives time since the note's start, not time in the buffer. The frame count is
  // truncated, so a duration shorter than one frame renders nothing.
  const size_t first = FrameAt(out, start);
  const size_t count = static_cast<size_t>(duration * out.SampleRate());
  const double dt = 1.0 / out.SampleRate();
  float gains[2];
  AudioBuffer::PanGains(pan, gains);
  for (size_t i = 0; i < count; ++i) out.Add(first + i, static_cast<float>(sample(i * dt)), gains);
}
}  // namespace

void Instrument::Marimba(AudioBuffer& out, double start, double midi, double length, double velocity, float pan) {
  const double f = Synth::Frequency(midi);
  const double rate = out.SampleRate();
  // Low notes ring longer, up to a cap: 440 Hz gives 0.5 + 0.41 = 0.91 s, while 200 Hz and below
  // reach 1.4 s. A fifth of the note's length is added after the cap.
  const double decay = std::fmin(1.4, 0.5 + 180.0 / f) + length * 0.2;
  Synth::SineOsc body(f, rate), tone(3.98 * f, rate), click(9.2 * f, rate);
  Synth::Envelope bodyEnv(0.002, decay, rate), toneEnv(0.001, decay * 0.18, rate), clickEnv(0.0005, 0.03, rate);
  // The time argument is ignored because the oscillators and envelopes step themselves through
  // Next(). The two upper partials fade much sooner than the body, which leaves a plain sine after
  // the strike.
  Render(out, start, decay + 0.05, pan, [&](double) {
    return velocity * 0.5 *
           (body.Next() * bodyEnv.Next() + tone.Next() * toneEnv.Next() * 0.35 + click.Next() * clickEnv.Next() * 0.15);
  });
}

void Instrument::Pluck(AudioBuffer& out, double start, double midi, double length, double velocity, float pan,
                       double brightness) {
  const double f = Synth::Frequency(midi);
  const int rate = out.SampleRate();
  // One cycle of the string in whole samples: 440 Hz at a rate of 44100 gives 100. The minimum of
  // 2 ensures that the averaging below has a separate neighbour to read.
  const size_t period = static_cast<size_t>(std::fmax(2.0, rate / f));
  std::vector<double> line(period);
  // Mixing the start time into the seed gives repeats of one pitch different bursts.
  Synth::Noise noise(static_cast<uint64_t>(midi * 1000 + start * 7919));
  // A softened noise burst as the initial pluck.
  double prev = 0;
  for (double& s : line) {
    // A one-pole low-pass whose coefficient runs from 0.3 at brightness 0 to 0.9 at brightness 1,
    // so a brighter pluck keeps more of the noise's high end.
    prev += (noise.Next() - prev) * (0.3 + 0.6 * brightness);
    s = prev;
  }
  const double ring = std::fmin(2.0, length + 0.6);
  const size_t first = FrameAt(out, start);
  const size_t count = static_cast<size_t>(ring * rate);
  // Each slot is rewritten once per cycle, about ring * f times in all, so the loss per pass is
  // that root of 0.001. For 1 s at 440 Hz it is about 0.984.
  const double damp = std::pow(0.001, 1.0 / (ring * f));  // -60 dB over the ring time
  size_t idx = 0;
  float gains[2];
  AudioBuffer::PanGains(pan, gains);
  for (size_t i = 0; i < count; ++i) {
    const size_t next = idx + 1 == period ? 0 : idx + 1;
    const double y = line[idx];
    // The two weights sum to 1, so the averaging itself only dulls the tone and damp alone sets
    // the overall decay. At brightness 0.5 they are 0.65 and 0.35. The old value is already saved
    // in y, because this overwrites the slot for the next cycle.
    line[idx] = (line[idx] * (0.5 + 0.3 * brightness) + line[next] * (0.5 - 0.3 * brightness)) * damp;
    idx = next;
    const double t = static_cast<double>(i) / rate;
    // Damp by hand after the note's length, as a player mutes the string.
    const double mute = t < length ? 1.0 : std::exp(-(t - length) * 12);
    // The line starts on arbitrary noise values, so a 2 ms ramp keeps the onset from jumping.
    const double fadeIn = std::fmin(1.0, t / 0.002);
    out.Add(first + i, static_cast<float>(y * velocity * 0.6 * mute * fadeIn), gains);
  }
}

// The modulator at 3.5 times the pitch bends the carrier's phase, giving inharmonic sidebands. Its
// depth decays in about a third of the time of the loudness, so the strike is bright and the tail
// mellows towards a sine.
void Instrument::Bell(AudioBuffer& out, double start, double midi, double length, double velocity, float pan) {
  const double f = Synth::Frequency(midi);
  const double rate = out.SampleRate();
  const double decay = 1.2 + length * 0.5;
  Synth::SineOsc modulator(3.5 * f, rate), shimmer(2.0 * f, rate);
  Synth::Envelope indexEnv(0.001, decay * 0.35, rate), shimmerEnv(0.001, decay * 0.5, rate), amp(0.003, decay, rate);
  const double step = f / rate;
  double phase = 0;
  Render(out, start, decay + 0.05, pan, [&](double) {
    const double mod = modulator.Next() * 2.2 * indexEnv.Next();
    // Synth::Sine takes its phase in cycles, while the modulation is in radians, hence the
    // division by two pi. The peak depth of 2.2 radians is about 0.35 of a cycle.
    const double carrier = Synth::Sine(phase + mod / (2 * 3.14159265358979));
    phase += step;
    return velocity * 0.35 * (carrier + shimmer.Next() * 0.25 * shimmerEnv.Next()) * amp.Next();
  });
}

void Instrument::Lead(AudioBuffer& out, double start, double midi, double length, double velocity, float pan) {
  const int rate = out.SampleRate();
  const double f0 = Synth::Frequency(midi);
  Synth::Svf filter;
  Synth::SineOsc vibrato(5.5, rate);
  double phase = 0;
  int tick = 0;
  Render(out, start, length + 0.25, pan, [&](double t) {
    // Vibrato of about a tenth of a semitone, fading in after the attack.
    const double depth = t > 0.15 ? 0.007 * std::fmin(1, (t - 0.15) * 4) : 0;
    // The phase is accumulated because the frequency moves; multiplying f0 by t would make the
    // phase jump whenever the vibrato changed. The vibrato reaches full depth at 0.4 s.
    const double step = f0 * (1 + depth * vibrato.Next()) / rate;
    phase += step;
    // The filter opens and closes slowly; moving it every 32 samples is plenty.
    if (tick++ % 32 == 0) filter.Set(900 + 2400 * Synth::Pluck(t, 0.005, 0.5), 0.8, rate);
    // The saw runs 0.3% sharp of the square, so the two drift slowly against each other: about 1.3
    // beats a second at 440 Hz. The filter has been set by now, since tick starts at 0.
    const double v = filter.Process(Synth::Square(phase, step, 0.35) * 0.6 + Synth::Saw(phase * 1.003, step) * 0.3);
    return velocity * 0.3 * v * Synth::Adsr(t, length, 0.01, 0.15, 0.7, 0.2);
  });
}

void Instrument::Bass(AudioBuffer& out, double start, double midi, double length, double velocity) {
  const int rate = out.SampleRate();
  const double f = Synth::Frequency(midi);
  Synth::Svf filter;
  // The cutoff follows the pitch, so low and high notes keep a similar balance of harmonics. The
  // pitch is constant, so f * t can serve directly as the phase.
  filter.Set(f * 5, 0.9, rate);
  Render(out, start, length + 0.08, 0.0f, [&](double t) {
    const double step = f / rate;
    const double tone = Synth::Triangle(f * t) * 0.7 + Synth::Sine(f * t) * 0.5 + Synth::Saw(f * t, step) * 0.25;
    return velocity * 0.45 * filter.Process(tone) * Synth::Adsr(t, length, 0.004, 0.12, 0.75, 0.06);
  });
}

void Instrument::Pad(AudioBuffer& out, double start, double midi, double length, double velocity, float pan) {
  const int rate = out.SampleRate();
  const double f = Synth::Frequency(midi);
  Synth::Svf filter;
  filter.Set(f * 3.5, 0.7, rate);
  Render(out, start, length + 0.6, pan, [&](double t) {
    // The saws sit 0.4% below and above the pitch and beat at 0.8% of it, about 3.5 times a second
    // at 440 Hz. The 0.3 cycle offset stops them from starting in step.
    const double a = Synth::Saw(f * 0.996 * t, f / rate), b = Synth::Saw(f * 1.004 * t + 0.3, f / rate);
    return velocity * 0.18 * filter.Process(a + b) * Synth::Adsr(t, length, 0.25, 0.3, 0.8, 0.6);
  });
}

void Instrument::Kick(AudioBuffer& out, double start, double velocity) {
  double phase = 0;
  const double dt = 1.0 / out.SampleRate();
  Render(out, start, 0.35, 0.0f, [&](double t) {
    // The pitch drops from 158 Hz towards 48 Hz and is near 75 Hz after 50 ms. It changes every
    // sample, so the phase is summed rather than computed from t.
    const double f = 48 + 110 * std::exp(-t * 28);
    phase += f * dt;
    // The beater's click, with a millisecond's rise so the onset does not jump.
    const double click = std::exp(-t * 400) * 0.3 * std::fmin(1.0, t / 0.001);
    return velocity * 0.8 * (Synth::Sine(phase) * Synth::Pluck(t, 0.001, 0.32) + click);
  });
}

void Instrument::Snare(AudioBuffer& out, double start, double velocity, uint64_t seed) {
  Synth::Noise noise(seed);
  Synth::Svf band;
  band.Set(3200, 0.9, out.SampleRate());
  Render(out, start, 0.25, 0.05f, [&](double t) {
    // Process is called to advance the filter; the band-pass output is then read from its band
    // member.
    band.Process(noise.Next());
    const double rattle = band.band * Synth::Pluck(t, 0.001, 0.18);
    const double tone = Synth::Sine(185 * t) * Synth::Pluck(t, 0.001, 0.08) * 0.5;
    return velocity * 0.55 * (rattle * 1.2 + tone);
  });
}

void Instrument::Clap(AudioBuffer& out, double start, double velocity, uint64_t seed) {
  Synth::Noise noise(seed);
  Synth::Svf band;
  band.Set(1500, 1.2, out.SampleRate());
  Render(out, start, 0.3, -0.05f, [&](double t) {
    band.Process(noise.Next());
    // Three quick hand hits, then the room.
    double env = 0;
    // The hits start at 0, 11 and 22 ms and the room at 33 ms. Until then their time is negative,
    // so Synth::Pluck has to give zero there for them to wait their turn.
    for (int k = 0; k < 3; ++k) env += Synth::Pluck(t - k * 0.011, 0.0005, 0.02);
    env += Synth::Pluck(t - 0.033, 0.001, 0.2) * 0.8;
    return velocity * 0.6 * band.band * env;
  });
}

void Instrument::HiHat(AudioBuffer& out, double start, double velocity, bool open, uint64_t seed, float pan) {
  Synth::Noise noise(seed);
  Synth::OnePole hp;
  hp.SetCutoff(7000, out.SampleRate());
  const double decay = open ? 0.35 : 0.05;
  Render(out, start, decay + 0.02, pan,
         [&](double t) { return velocity * 0.3 * hp.HighPass(noise.Next()) * Synth::Pluck(t, 0.0005, decay); });
}

void Instrument::Shaker(AudioBuffer& out, double start, double velocity, uint64_t seed, float pan) {
  Synth::Noise noise(seed);
  Synth::Svf band;
  band.Set(6500, 1.5, out.SampleRate());
  Render(out, start, 0.08, pan, [&](double t) {
    band.Process(noise.Next());
    return velocity * 0.25 * band.band * Synth::Pluck(t, 0.012, 0.06);
  });
}

void Instrument::WoodBlock(AudioBuffer& out, double start, double midi, double velocity) {
  const double f = Synth::Frequency(midi);
  Synth::Noise noise(static_cast<uint64_t>(midi * 31));
  Synth::Svf band;
  // The noise band follows the block's pitch, so the short knock of noise is tuned along with the
  // two sines.
  band.Set(f * 2.5, 3, out.SampleRate());
  Render(out, start, 0.18, 0.0f, [&](double t) {
    band.Process(noise.Next());
    const double knock = Synth::Sine(f * t) * Synth::Pluck(t, 0.0005, 0.09) +
                         Synth::Sine(2.7 * f * t) * Synth::Pluck(t, 0.0005, 0.03) * 0.4;
    return velocity * 0.7 * (knock + band.band * Synth::Pluck(t, 0.0003, 0.015) * 0.6);
  });
}

void Instrument::Whoosh(AudioBuffer& out, double start, double length, double fromHz, double toHz, double velocity,
                        uint64_t seed) {
  Synth::Noise noise(seed);
  Synth::Svf band;
  Render(out, start, length, 0.0f, [&](double t) {
    const double u = t / length;
    // The sweep is geometric, covering equal intervals in equal times: from 200 to 3200 Hz it
    // passes 800 Hz halfway. Both frequencies must be above zero.
    band.Set(fromHz * std::pow(toHz / fromHz, u), 2.2, out.SampleRate());
    band.Process(noise.Next());
    // The power of 0.6 moves the peak forward to about 31% of the length. Squaring the sine makes
    // both ends level off smoothly at zero.
    const double env = std::sin(3.14159265 * std::pow(u, 0.6));
    return velocity * 0.9 * band.band * env * env;
  });
}

void Instrument::Blip(AudioBuffer& out, double start, double fromMidi, double toMidi, double length, double velocity,
                      float pan) {
  double phase = 0;
  const double dt = 1.0 / out.SampleRate();
  Render(out, start, length + 0.02, pan, [&](double t) {
    const double u = std::fmin(1, t / length);
    // The slide eases out in note numbers, fast at first: from 60 to 72 it has reached 69 at half
    // the length. Because u stops at 1, the extra 0.02 s holds the final pitch.
    const double midi = fromMidi + (toMidi - fromMidi) * (1 - (1 - u) * (1 - u));
    phase += Synth::Frequency(midi) * dt;
    const double env = Synth::Pluck(t, 0.003, length);
    return velocity * 0.6 * (Synth::Sine(phase) + 0.2 * Synth::Sine(2 * phase)) * env;
  });
}

}  // namespace ContentGen
