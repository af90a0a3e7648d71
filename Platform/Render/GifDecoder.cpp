/*
 * Turns GIF bytes held in memory into a list of full-screen textures with delays. Decode opens
 * giflib over a memory reader, then a Composer walks the records in file order. A graphics control
 * extension is held until the next image, which is drawn onto the shared screen, copied into a
 * texture and then disposed of, so each picture builds on what the last one left. On a failure a
 * reason is written and the frames gathered so far are dropped, so the caller gets the whole
 * animation or nothing.
 */
#include "Platform/Render/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// Borrows the bytes. `at` stays at or below `size`, which keeps the subtraction in ReadMemory from
// wrapping.
struct MemoryReader {
  const unsigned char* data;
  size_t size;
  size_t at = 0;
};

// giflib's input callback. Near the end it hands over what is left, so 16 bytes wanted with 10
// remaining gives 10, and giflib treats a short count as a read error.
int ReadMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto& reader = *static_cast<MemoryReader*>(gif->UserData);
  const size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), reader.size - reader.at);
  std::memcpy(out, reader.data + reader.at, count);
  reader.at += count;
  return static_cast<int>(count);
}

// Lets unique_ptr close the giflib handle whichever way Decode ends.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

// The state of one decode: the screen the frames are drawn onto, and the pictures so far.
class Composer {
 public:
  Composer(GifFileType* gif, std::string name) : gif_(gif), name_(std::move(name)) {}

  bool Run(std::vector<GifFrame>& frames, std::string& error) {
    width_ = gif_->SWidth;
    height_ = gif_->SHeight;
    if (width_ <= 0 || height_ <= 0 || width_ > Texture::kMaxSide || height_ > Texture::kMaxSide) {
      error = "a screen of " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels";
      return false;
    }
    // Every picture starts from transparent black; the GIF's own background colour is not used.
    // Widening before the multiplication keeps the size out of int arithmetic.
    screen_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      // The terminator record is the one successful end, so data that stops before it fails even
      // when whole frames were read.
      if (DGifGetRecordType(gif_, &type) != GIF_OK) return Fail(error);
      if (type == TERMINATE_RECORD_TYPE) return true;
      if (type == EXTENSION_RECORD_TYPE) {
        if (!ReadExtension(error)) return false;
      } else if (type == IMAGE_DESC_RECORD_TYPE) {
        if (!ReadImage(frames, error)) return false;
      } else {
        error = "an unknown record";
        return false;
      }
    }
  }

 private:
  bool Fail(std::string& error) const {
    const char* why = GifErrorString(gif_->Error);
    error = why ? why : "damaged data";
    return false;
  }

  bool ReadExtension(std::string& error) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) != GIF_OK) return Fail(error);
    // The block carries its length in its first byte, with the data after it. The values are kept
    // in control_ for the image that follows.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) DGifExtensionToGCB(block[0], block + 1, &control_);
    // All sub-blocks are consumed, even of extensions that are not used, because the next record
    // can be read only after the last of them.
    while (block) {
      if (DGifGetExtensionNext(gif_, &block) != GIF_OK) return Fail(error);
    }
    return true;
  }

  bool ReadImage(std::vector<GifFrame>& frames, std::string& error) {
    if (DGifGetImageDesc(gif_) != GIF_OK) return Fail(error);
    const GifImageDesc& desc = gif_->Image;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > Texture::kMaxSide || desc.Height > Texture::kMaxSide) {
      error = "a frame of " + std::to_string(desc.Width) + " x " + std::to_string(desc.Height) + " pixels";
      return false;
    }
    if (static_cast<int>(frames.size()) >= GifDecoder::kMaxFrames) {
      error = "more than " + std::to_string(GifDecoder::kMaxFrames) + " frames";
      return false;
    }
    // Counts the full screen, not the frame's rectangle, since each texture is that large. A 1000
    // x 1000 screen allows 16 frames: the 17th brings the sum to 17,000,000, over 16,777,216.
    totalPixels_ += static_cast<int64_t>(width_) * height_;
    if (totalPixels_ > GifDecoder::kMaxTotalPixels) {
      error = "more than " + std::to_string(GifDecoder::kMaxTotalPixels) + " pixels in all";
      return false;
    }
    // A frame's own palette wins over the one shared by the whole file.
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif_->SColorMap;
    if (!colours || !colours->Colors) {
      error = "a frame without colours";
      return false;
    }
    // Must be taken before DrawLines changes the screen; the copy is made only for the disposal
    // mode that restores it.
    const std::vector<uint8_t> before = control_.DisposalMode == DISPOSE_PREVIOUS ? screen_ : std::vector<uint8_t>();
    if (!DrawLines(desc, *colours, error)) return false;

    auto texture = Texture::FromPixels(name_ + "_" + std::to_string(frames.size()), width_, height_, screen_);
    if (!texture) {
      error = "a picture that cannot be made";
      return false;
    }
    texture->filterMode = Texture::FilterMode::Bilinear;
    // giflib gives hundredths of a second: 20 becomes 0.2, while 5 becomes 0.05 and is raised to
    // 0.1 below.
    const float delay = static_cast<float>(control_.DelayTime) / 100.0f;
    frames.push_back(
        {std::move(texture), delay < GifDecoder::kShortestDelaySeconds ? GifDecoder::kShortestDelaySeconds : delay});

    // Disposal comes after the texture is made, so it affects the next frame's ground and not this
    // picture.
    if (control_.DisposalMode == DISPOSE_BACKGROUND) Clear(desc);
    if (control_.DisposalMode == DISPOSE_PREVIOUS) screen_ = before;
    // Control values hold for one image. The transparent index is set apart because zeroing leaves
    // it at 0, a real palette entry, which would punch holes in a following frame that has no
    // control block.
    control_ = GraphicsControlBlock{};
    control_.TransparentColor = NO_TRANSPARENT_COLOR;
    return true;
  }

  // Reads the frame's rows (interlaced ones in their four passes) and draws its opaque pixels.
  bool DrawLines(const GifImageDesc& desc, const ColorMapObject& colours, std::string& error) {
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    // Target row for each line in the order stored. An interlaced frame of height 10 gives 0, 8,
    // then 4, then 2, 6, then 1, 3, 5, 7, 9.
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(desc.Height));
    if (desc.Interlace) {
      constexpr int kStart[] = {0, 4, 2, 1};
      constexpr int kStep[] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < desc.Height; y += kStep[pass]) rows.push_back(y);
    } else {
      for (int y = 0; y < desc.Height; ++y) rows.push_back(y);
    }
    for (const int row : rows) {
      // Lines come strictly in sequence, so one that falls off the screen must still be read
      // before it is skipped, or later rows would shift.
      if (DGifGetLine(gif_, line.data(), desc.Width) != GIF_OK) return Fail(error);
      const int y = desc.Top + row;
      if (y < 0 || y >= height_) continue;
      for (int x = 0; x < desc.Width; ++x) {
        const int index = line[static_cast<size_t>(x)];
        const int sx = desc.Left + x;
        // The frame may reach past the screen, and an index may exceed the palette. Such pixels,
        // like transparent ones, leave what is already there.
        if (sx < 0 || sx >= width_ || index == control_.TransparentColor || index >= colours.ColorCount) continue;
        const GifColorType& c = colours.Colors[index];
        uint8_t* pixel = &screen_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(sx)) * 4];
        pixel[0] = c.Red;
        pixel[1] = c.Green;
        pixel[2] = c.Blue;
        pixel[3] = 255;
      }
    }
    return true;
  }

  // The frame's rectangle goes back to transparent.
  void Clear(const GifImageDesc& desc) {
    // Clamped to the screen, as the frame's rectangle may stick out of it.
    for (int y = std::max(0, desc.Top); y < std::min(height_, desc.Top + desc.Height); ++y)
      for (int x = std::max(0, desc.Left); x < std::min(width_, desc.Left + desc.Width); ++x)
        std::memset(&screen_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4], 0,
                    4);
  }

  GifFileType* gif_;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> screen_;
  int64_t totalPixels_ = 0;
  GraphicsControlBlock control_{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
};

}  // namespace

std::vector<GifFrame> GifDecoder::Decode(const std::string& name, const unsigned char* data, size_t size,
                                         std::string* error) {
  std::vector<GifFrame> frames;
  std::string why;
  // Null data counts as zero bytes. The reader is declared before the handle and so outlives it,
  // as giflib keeps a pointer to it.
  MemoryReader reader{data, data ? size : 0};
  int openError = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, &ReadMemory, &openError));
  if (!gif) {
    why = GifErrorString(openError) ? GifErrorString(openError) : "not a GIF";
  } else if (!Composer(gif.get(), name).Run(frames, why)) {
    frames.clear();
  }
  // A well-formed GIF without images passes Run, so it gets its reason here. On success the
  // caller's string is emptied.
  if (error) *error = frames.empty() && why.empty() ? "no frames" : why;
  return frames;
}

}  // namespace Platform
