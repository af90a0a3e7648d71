#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// Collects the sprites of one atlas, renders them, packs them on one page and writes the page
// (<name>.png) with its frame table (<name>.json). When the sprites do not fit the largest page,
// every sprite is drawn again smaller until they do.
class AtlasBuilder {
 public:
  // Draws a sprite at `scale` times its nominal size.
  using Render = std::function<Canvas(double scale)>;
  // Nine-slice border in pixels at scale 1: left, bottom, right, top.
  using Border = std::array<int, 4>;

  struct Frame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    bool hasBorder = false;
    Border border{};
  };

  AtlasBuilder(std::string name, int padding = 2, int maxSide = 4096);

  void Add(std::string name, Render render);
  void Add(std::string name, Render render, Border border);

  // Renders and packs; false when even a much smaller drawing does not fit.
  bool Build(std::string& error);
  bool Write(const std::string& folder, std::string& error) const;

  const std::string& Name() const { return name_; }
  // The sprite names added so far, in order (known before anything is drawn).
  std::vector<std::string> SpriteNames() const;
  double Scale() const { return scale_; }
  const std::vector<Frame>& Frames() const { return frames_; }
  const Canvas& Page() const { return page_; }
  // The sprite of a frame on its own, as drawn (for contact sheets).
  const Canvas& Sprite(size_t index) const { return sprites_[index]; }
  std::string FrameJson() const;

 private:
  struct Entry {
    std::string name;
    Render render;
    bool hasBorder = false;
    Border border{};
  };

  std::string name_;
  int padding_;
  int maxSide_;
  double scale_ = 1.0;
  std::vector<Entry> entries_;
  std::vector<Frame> frames_;
  std::vector<Canvas> sprites_;
  Canvas page_{1, 1};
};

}  // namespace ContentGen
