/*
 * Turns an audio buffer into a complete WAV file image in memory, then optionally saves it. The
 * small helpers append header fields and samples byte by byte, low byte first, whatever the host's
 * byte order. Sizes are worked out before anything is appended, because the header precedes the
 * samples.
 */
#include "tools/contentgen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace ContentGen {

namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> WavWriter::Encode(const AudioBuffer& audio) {
  const uint32_t channels = static_cast<uint32_t>(audio.Channels());
  const uint32_t rate = static_cast<uint32_t>(audio.SampleRate());
  const uint32_t dataBytes = static_cast<uint32_t>(audio.Frames() * channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 36 more header bytes plus the samples. For 1000 stereo frames
  // dataBytes is 4000, so this holds 4036.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, rate);
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (size_t f = 0; f < audio.Frames(); ++f) {
    for (int c = 0; c < audio.Channels(); ++c) {
      const double s = std::clamp(static_cast<double>(audio.At(f, c)), -1.0, 1.0);
      // Scaling by 32767 keeps both ends within int16_t: -1.0 becomes -32767, stored as the bytes
      // 01 80.
      Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0))));
    }
  }
  return out;
}

bool WavWriter::Write(const AudioBuffer& audio, const std::string& path, std::string& error) {
  const std::vector<uint8_t> bytes = Encode(audio);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this test catches it too.
  if (!file) {
    error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace ContentGen
