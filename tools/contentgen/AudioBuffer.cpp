/*
 * Stores interleaved samples and mixes into them: Add sums onto what is there, so notes can
 * overlap. FoldInto, Rotate and Scale then rework the finished buffer in place.
 */
#include "tools/contentgen/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace ContentGen {

AudioBuffer::AudioBuffer(int sampleRate, int channels, double seconds)
    : sampleRate_(sampleRate),
      channels_(channels),
      samples_(static_cast<size_t>(std::lround(seconds * sampleRate)) * channels, 0.0f) {}

void AudioBuffer::PanGains(float pan, float gains[2]) {
  // Equal power, unity in the middle.
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  // Pan 0 means 45 degrees, where both gains come to 1; pan -1 gives about 1.41 left and 0 right.
  gains[0] = std::cos(angle) * 1.41421356f;
  gains[1] = std::sin(angle) * 1.41421356f;
}

void AudioBuffer::Add(size_t frame, float value, float pan) {
  float gains[2];
  PanGains(pan, gains);
  Add(frame, value, gains);
}

void AudioBuffer::Add(size_t frame, float value, const float gains[2]) {
  if (frame >= Frames()) return;
  if (channels_ == 1) {
    samples_[frame] += value;
    return;
  }
  samples_[frame * 2] += value * gains[0];
  samples_[frame * 2 + 1] += value * gains[1];
}

void AudioBuffer::FoldInto(size_t frames) {
  const size_t total = Frames();
  // The modulo handles tails longer than the loop: folding to 100 frames, frame 230 lands on 30.
  for (size_t f = frames; f < total; ++f) {
    for (int c = 0; c < channels_; ++c)
      samples_[((f - frames) % frames) * channels_ + c] += samples_[f * channels_ + c];
  }
  Resize(frames);
}

void AudioBuffer::Rotate(size_t frame) {
  // Out-of-range starts leave the buffer unchanged.
  if (frame == 0 || frame >= Frames()) return;
  std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(frame * channels_), samples_.end());
}

float AudioBuffer::Peak() const {
  float peak = 0;
  for (const float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

void AudioBuffer::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

}  // namespace ContentGen
