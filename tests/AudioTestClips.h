#pragma once
// Sound files made in memory for the audio tests.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

struct WavLayout {
  int frequency = 44100;
  int channels = 1;
  int frames = 22050;
  // 1 PCM, 3 float.
  int format = 1;
  int bits = 16;
  // An odd-sized chunk before the format chunk, as some editors write.
  bool extraChunk = false;
  // Declared frames of sample data beyond those present (a file cut short).
  int missingFrames = 0;
};

inline WavLayout Layout(int frequency, int channels, int frames) {
  WavLayout s;
  s.frequency = frequency;
  s.channels = channels;
  s.frames = frames;
  return s;
}

// A WAV holding a quiet 440 Hz tone.
inline Bytes MakeWav(const WavLayout& s) {
  const int blockAlign = s.channels * s.bits / 8;
  Bytes samples;
  for (int i = 0; i < s.frames; ++i) {
    const double value = 0.25 * std::sin(2 * 3.14159265358979 * 440.0 * i / s.frequency);
    for (int c = 0; c < s.channels; ++c) {
      if (s.format == 3) {
        const float f = static_cast<float>(value);
        uint32_t raw;
        static_assert(sizeof raw == sizeof f);
        __builtin_memcpy(&raw, &f, sizeof f);
        Put32(samples, raw);
      } else {
        Put16(samples, static_cast<uint16_t>(static_cast<int16_t>(value * 32767)));
      }
    }
  }
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  if (s.extraChunk) {
    PutTag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // with its pad byte
  }
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, static_cast<uint32_t>(s.format));
  Put16(b, static_cast<uint32_t>(s.channels));
  Put32(b, static_cast<uint32_t>(s.frequency));
  Put32(b, static_cast<uint32_t>(s.frequency * blockAlign));
  Put16(b, static_cast<uint32_t>(blockAlign));
  Put16(b, static_cast<uint32_t>(s.bits));
  PutTag(b, "data");
  Put32(b, static_cast<uint32_t>(samples.size() + static_cast<size_t>(s.missingFrames * blockAlign)));
  b.insert(b.end(), samples.begin(), samples.end());
  const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
  return b;
}

// A mono 16-bit WAV of `seconds` at 44.1 kHz.
inline Bytes WavOfSeconds(double seconds) {
  return MakeWav(Layout(44100, 1, static_cast<int>(std::lround(seconds * 44100))));
}

// One Ogg page of stream `serial` holding `body` as a single packet (no checksum: only the
// layout is read without a device).
inline void PutOggPage(Bytes& b, uint64_t granule, uint32_t serial, uint32_t sequence, const Bytes& body) {
  PutTag(b, "OggS");
  b.push_back(0);
  b.push_back(sequence == 0 ? 2 : 0);
  Put32(b, static_cast<uint32_t>(granule));
  Put32(b, static_cast<uint32_t>(granule >> 32));
  Put32(b, serial);
  Put32(b, sequence);
  Put32(b, 0);
  size_t left = body.size();
  Bytes lacing;
  while (left >= 255) {
    lacing.push_back(255);
    left -= 255;
  }
  lacing.push_back(static_cast<unsigned char>(left));
  b.push_back(static_cast<unsigned char>(lacing.size()));
  b.insert(b.end(), lacing.begin(), lacing.end());
  b.insert(b.end(), body.begin(), body.end());
}

// The pages of an Ogg Vorbis stream: its identification header and audio pages whose last
// granule position is `samples`.
inline Bytes MakeOggVorbis(int frequency, int channels, uint64_t samples) {
  Bytes id{1, 'v', 'o', 'r', 'b', 'i', 's'};
  Put32(id, 0);
  id.push_back(static_cast<unsigned char>(channels));
  Put32(id, static_cast<uint32_t>(frequency));
  Put32(id, 0);
  Put32(id, 128000);
  Put32(id, 0);
  id.push_back(0xB8);
  id.push_back(1);
  Bytes b;
  PutOggPage(b, 0, 77, 0, id);
  PutOggPage(b, samples / 2, 77, 1, Bytes(300, 0x55));
  PutOggPage(b, ~uint64_t{0}, 77, 2, Bytes(40, 0x55));  // a page on which no packet ends
  PutOggPage(b, samples, 77, 3, Bytes(100, 0x55));
  return b;
}

}  // namespace audiotest
