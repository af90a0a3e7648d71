/*
 * Changes whole audio buffers in place. Reverb and Echo hand a per-sample function to Passes,
 * which collects the wet signal and adds it to the dry one at the end; the other effects work
 * directly on the samples. Delay lines and filters are created anew in each call, so no sound
 * carries over from one call to the next.
 */
#include "tools/contentgen/Effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ContentGen {

namespace {
// A delay line that feeds back through a low-pass filter, so repeats lose treble as they fade. A
// higher damp dulls them faster. The length must be at least 1, since Process reads a slot before
// it checks for the end.
class Comb {
 public:
  explicit Comb(size_t length) : buffer_(length, 0.0) {}
  double Process(double x, double feedback, double damp) {
    const double y = buffer_[index_];
    filter_ = y * (1 - damp) + filter_ * damp;
    buffer_[index_] = x + filter_ * feedback;
    if (++index_ == buffer_.size()) index_ = 0;
    return y;
  }

 private:
  std::vector<double> buffer_;
  size_t index_ = 0;
  double filter_ = 0;
};

// Spreads a click into a train of echoes: an input of 1 gives -1 at once, then 1 after one buffer
// length, then 0.5, halving from there on.
class AllPass {
 public:
  explicit AllPass(size_t length) : buffer_(length, 0.0) {}
  double Process(double x) {
    const double b = buffer_[index_];
    buffer_[index_] = x + b * 0.5;
    if (++index_ == buffer_.size()) index_ = 0;
    return b - x;
  }

 private:
  std::vector<double> buffer_;
  size_t index_ = 0;
};

// Runs `process(frame, channel, input)` over the buffer, twice when circular (first pass dry).
template <typename F>
void Passes(AudioBuffer& audio, bool circular, F&& process) {
  const size_t frames = audio.Frames();
  // Holds only the wet signal. The input stays untouched until the passes are over, so a second
  // pass reads the same dry samples as the first.
  std::vector<float> out(frames * audio.Channels());
  // A circular run overwrites the first pass's output with the second's; what survives from the
  // first is the state inside `process`.
  for (int pass = circular ? 0 : 1; pass < 2; ++pass) {
    for (size_t f = 0; f < frames; ++f) {
      for (int c = 0; c < audio.Channels(); ++c)
        out[f * audio.Channels() + c] = static_cast<float>(process(c, audio.At(f, c)));
    }
  }
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < audio.Channels(); ++c) audio.At(f, c) += out[f * audio.Channels() + c];
}
}  // namespace

void Effects::Reverb(AudioBuffer& audio, double wet, double room, bool circular) {
  const double scale = audio.SampleRate() / 44100.0;
  // Delay lengths in samples at 44100 Hz, scaled to the buffer's rate: 1116 becomes 1214 at 48000.
  // Each further channel gets 23 more before scaling, so left and right ring differently.
  const size_t combLengths[4] = {1116, 1188, 1277, 1356};
  const size_t allLengths[2] = {556, 441};
  std::vector<std::vector<Comb>> combs(audio.Channels());
  std::vector<std::vector<AllPass>> alls(audio.Channels());
  for (int c = 0; c < audio.Channels(); ++c) {
    for (const size_t l : combLengths) combs[c].emplace_back(static_cast<size_t>((l + 23 * c) * scale));
    for (const size_t l : allLengths) alls[c].emplace_back(static_cast<size_t>((l + 23 * c) * scale));
  }
  // A room of 0 gives 0.7 and 1 gives 0.98. Above about 1.07 the feedback would reach 1 and the
  // tail would stop dying away.
  const double feedback = 0.7 + 0.28 * room;
  Passes(audio, circular, [&](int c, double x) {
    double y = 0;
    // The combs run side by side on a reduced input and are summed; the all-passes then run one
    // after the other on that sum.
    for (Comb& comb : combs[c]) y += comb.Process(x * 0.1, feedback, 0.3);
    for (AllPass& a : alls[c]) y = a.Process(y);
    return y * wet;
  });
}

void Effects::Echo(AudioBuffer& audio, double delay, double feedback, double wet, bool circular) {
  const size_t length = static_cast<size_t>(delay * audio.SampleRate());
  // At least one slot, because a delay shorter than one sample rounds down to 0 and the line is
  // read before it is written.
  std::vector<std::vector<double>> lines(audio.Channels(), std::vector<double>(std::max<size_t>(1, length), 0.0));
  std::vector<size_t> index(audio.Channels(), 0);
  Passes(audio, circular, [&](int c, double x) {
    std::vector<double>& line = lines[c];
    size_t& i = index[c];
    const double y = line[i];
    // Cross-feed between channels makes the repeats bounce left and right.
    const double other = audio.Channels() > 1 ? lines[1 - c][index[1 - c]] : y;
    // The shares 0.3 and 0.7 add up to 1, so `feedback` alone sets how fast the repeats fade.
    line[i] = x + (y * 0.3 + other * 0.7) * feedback;
    if (++i == line.size()) i = 0;
    return y * wet;
  });
}

void Effects::NormalizePeak(AudioBuffer& audio, double peakDb) {
  const float peak = audio.Peak();
  // Silence has no peak to divide by and stays as it is.
  if (peak <= 0) return;
  audio.Scale(static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak));
}

void Effects::SoftClip(AudioBuffer& audio, double drive) {
  // Scales the curve so an input of 1 still comes out as 1. The drive must not be 0, which would
  // divide by zero.
  const double norm = 1 / std::tanh(drive);
  for (size_t f = 0; f < audio.Frames(); ++f)
    for (int c = 0; c < audio.Channels(); ++c)
      audio.At(f, c) = static_cast<float>(std::tanh(drive * audio.At(f, c)) * norm);
}

void Effects::FadeEdges(AudioBuffer& audio, double inSeconds, double outSeconds) {
  const size_t frames = audio.Frames();
  // Ramps are cut to the buffer length. A ramp of zero frames skips its loop, so there is no
  // division by zero.
  const size_t in = std::min(frames, static_cast<size_t>(inSeconds * audio.SampleRate()));
  const size_t out = std::min(frames, static_cast<size_t>(outSeconds * audio.SampleRate()));
  for (size_t f = 0; f < in; ++f)
    for (int c = 0; c < audio.Channels(); ++c) audio.At(f, c) *= static_cast<float>(f) / in;
  for (size_t f = 0; f < out; ++f)
    for (int c = 0; c < audio.Channels(); ++c) audio.At(frames - 1 - f, c) *= static_cast<float>(f) / out;
}

void Effects::RemoveDc(AudioBuffer& audio) {
  const size_t frames = audio.Frames();
  if (frames == 0) return;
  for (int c = 0; c < audio.Channels(); ++c) {
    // Summed in double, because a float total would lose small samples in a long buffer.
    double sum = 0;
    for (size_t f = 0; f < frames; ++f) sum += audio.At(f, c);
    const auto mean = static_cast<float>(sum / static_cast<double>(frames));
    for (size_t f = 0; f < frames; ++f) audio.At(f, c) -= mean;
  }
}

void Effects::StartAtQuietPoint(AudioBuffer& loop, double seconds) {
  const size_t frames = loop.Frames();
  const size_t window = std::min(frames, static_cast<size_t>(seconds * loop.SampleRate()));
  if (frames < 2 || window == 0) return;
  // How far from silence the seam would be if the loop started at `frame`: its loudest channel,
  // there and on the frame before (which becomes the last).
  auto loudness = [&](size_t frame) {
    // Adding `frames` first keeps the unsigned index from wrapping below zero; frame 0 looks back
    // at the last frame.
    const size_t before = (frame + frames - 1) % frames;
    float loudest = 0;
    for (int c = 0; c < loop.Channels(); ++c)
      loudest = std::max({loudest, std::fabs(loop.At(frame, c)), std::fabs(loop.At(before, c))});
    return loudest;
  };
  size_t best = 0;
  // The present start is the one to beat: the loop turns only for a strictly quieter frame, and
  // the earliest wins a tie.
  float quietest = loudness(0);
  for (size_t frame = frames - window; frame < frames; ++frame) {
    const float l = loudness(frame);
    if (l < quietest) {
      quietest = l;
      best = frame;
    }
  }
  loop.Rotate(best);
}

void Effects::Mix(AudioBuffer& target, const AudioBuffer& source, double gain) {
  // Only the overlap is mixed; a longer source is cut off and the target never grows.
  const size_t frames = std::min(target.Frames(), source.Frames());
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < target.Channels(); ++c) target.At(f, c) += static_cast<float>(source.At(f, c) * gain);
}

}  // namespace ContentGen
