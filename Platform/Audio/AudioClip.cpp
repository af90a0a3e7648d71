/*
 * Reads the layout and length of a sound from its file bytes, without decoding any samples. Both
 * FromBytes overloads and the registered asset loader end in Make, which lets ReadFormat pick the
 * WAV or Ogg reader by the leading bytes. The readers report failure through ClipFormat's error
 * text; Make logs it with the clip's name and returns null. On success the clip takes over the
 * bytes.
 */
#include "Platform/Audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "Platform/Core/AssetTypeRegistry.h"
#include "Platform/Core/Log.h"

namespace Platform {
namespace {

// What the header of a sound file says; `error` is set when it is not one.
struct ClipFormat {
  AudioClip::Encoding encoding = AudioClip::Encoding::Wav;
  int frequency = 0;
  int channels = 0;
  int64_t samples = 0;
  std::string error;
};

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// Built byte by byte, lowest first, so the result depends on neither the machine's byte order nor
// the pointer's alignment. The caller checks that the bytes exist.
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Read64(const unsigned char* p) { return Read32(p) | (static_cast<uint64_t>(Read32(p + 4)) << 32); }

bool SaneLayout(const ClipFormat& f) {
  return f.channels >= 1 && f.channels <= kMaxChannels && f.frequency >= 1 && f.frequency <= kMaxFrequency;
}

// RIFF WAVE: a "fmt " chunk and a "data" chunk among others, in any order. Every size is
// checked against the bytes really there; a data chunk cut short counts what is left of it.
ClipFormat ReadWav(std::span<const unsigned char> b) {
  ClipFormat f;
  constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
  std::optional<uint16_t> format;
  uint16_t blockAlign = 0;
  std::optional<uint64_t> dataBytes;
  std::optional<uint32_t> factSamples;
  // Skips "RIFF", the file size and "WAVE", 4 bytes each.
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const unsigned char* id = b.data() + at;
    const uint64_t declared = Read32(id + 4);
    const size_t body = at + 8;
    // The loop condition guarantees at + 8 <= size, so the subtraction cannot wrap.
    const uint64_t available = std::min<uint64_t>(declared, b.size() - body);
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (available < 16) return {.error = "its format chunk is cut short"};
      const unsigned char* p = b.data() + body;
      format = Read16(p);
      f.channels = Read16(p + 2);
      // Capped at one above the limit: a huge value then fits an int and still fails SaneLayout.
      f.frequency = static_cast<int>(std::min<uint32_t>(Read32(p + 4), kMaxFrequency + 1));
      blockAlign = Read16(p + 12);
      // The extensible form keeps the real format code 24 bytes in, hence the need for 26 bytes.
      if (*format == kExtensible && available >= 26) format = Read16(p + 24);
    } else if (std::memcmp(id, "fact", 4) == 0 && available >= 4) {
      factSamples = Read32(b.data() + body);
    } else if (std::memcmp(id, "data", 4) == 0) {
      dataBytes = available;
    }
    if (declared > b.size() - body) break;  // the last chunk, cut short
    // Chunks start at even offsets: a declared size of 5 moves on by 6.
    at = body + static_cast<size_t>(declared) + (declared & 1);
  }
  if (!format) return {.error = "it has no format chunk"};
  if (!dataBytes) return {.error = "it has no sample data"};
  if (!SaneLayout(f) || blockAlign == 0) return {.error = "its format chunk is not a sound layout"};
  if (*format == kPcm || *format == kFloat) {
    // Whole frames only: 1001 bytes at a blockAlign of 4 give 250, and the odd byte is not
    // counted.
    f.samples = static_cast<int64_t>(*dataBytes / blockAlign);
  } else if (factSamples) {
    // Compressed data has no fixed bytes per frame, so the count must come from the "fact" chunk.
    f.samples = *factSamples;
  } else {
    return {.error = "its encoding has no sample count"};
  }
  return f;
}

// Ogg Vorbis: the identification header on the first page gives the layout, and the granule
// position of the stream's last page is its sample count. Pages are walked from the start with
// every length checked, so a damaged file ends the walk instead of reading past the buffer.
ClipFormat ReadOggVorbis(std::span<const unsigned char> b) {
  ClipFormat f;
  f.encoding = AudioClip::Encoding::OggVorbis;
  constexpr size_t kHeader = 27;
  std::optional<uint32_t> serial;
  std::optional<uint64_t> lastGranule;
  size_t at = 0;
  while (at + kHeader <= b.size() && std::memcmp(b.data() + at, "OggS", 4) == 0) {
    const unsigned char* page = b.data() + at;
    const size_t segments = page[26];
    if (at + kHeader + segments > b.size()) break;
    size_t bodySize = 0;
    // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
    for (size_t i = 0; i < segments; ++i) bodySize += page[kHeader + i];
    const size_t body = at + kHeader + segments;
    if (body + bodySize > b.size()) break;
    const uint32_t pageSerial = Read32(page + 14);
    if (!serial) {
      // The first page holds the identification header alone.
      const unsigned char* p = b.data() + body;
      if (bodySize < 16 || p[0] != 1 || std::memcmp(p + 1, "vorbis", 6) != 0)
        return {.error = "it is an Ogg file without Vorbis sound"};
      serial = pageSerial;
      f.channels = p[11];
      // Pages with another serial belong to other streams and are stepped over.
      f.frequency = static_cast<int>(std::min<uint32_t>(Read32(p + 12), kMaxFrequency + 1));
    } else if (pageSerial == *serial) {
      const uint64_t granule = Read64(page + 6);
      // All ones means that no packet ends on this page, so the earlier position is kept.
      if (granule != ~uint64_t{0}) lastGranule = granule;
    }
    at = body + bodySize;
  }
  if (!serial) return {.error = "it has no Ogg pages"};
  if (!SaneLayout(f)) return {.error = "its Vorbis header is not a sound layout"};
  // The upper bound also keeps the cast to a signed count from going negative.
  if (!lastGranule || *lastGranule > (uint64_t{1} << 40)) return {.error = "its length cannot be found"};
  f.samples = static_cast<int64_t>(*lastGranule);
  return f;
}

ClipFormat ReadFormat(std::span<const unsigned char> b) {
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0)
    return ReadWav(b);
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return ReadOggVorbis(b);
  return {.error = "it is neither a WAV nor an Ogg Vorbis file"};
}

}  // namespace

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const unsigned char> bytes) {
  // Copies, since a span does not own its bytes; the other overload moves them.
  return Make(std::move(name), std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<unsigned char>&& bytes) {
  return Make(std::move(name), std::move(bytes));
}

void AudioClip::RegisterAssetType() {
  static std::once_flag once;
  std::call_once(once, [] {
    AssetTypeRegistry::Register<AudioClip>(
        {"wav", "ogg"}, [](const AssetData& data) { return FromBytes(data.name, std::span(data.bytes)); },
        {.defaultForExtensions = true});
  });
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::vector<unsigned char> bytes) {
  // Has to run before the bytes are moved into the clip.
  const ClipFormat format = ReadFormat(bytes);
  if (!format.error.empty()) {
    Log::Error("AudioClip '" + name + "' cannot be read: " + format.error);
    return nullptr;
  }
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
  clip->encoding_ = format.encoding;
  clip->frequency_ = format.frequency;
  clip->channels_ = format.channels;
  clip->samples_ = format.samples;
  // SaneLayout has ensured a frequency of at least 1. For example, 66150 samples at 44100 give 1.5
  // seconds.
  clip->lengthSeconds_ = static_cast<double>(format.samples) / format.frequency;
  clip->bytes_ = std::move(bytes);
  return clip;
}

}  // namespace Platform
