#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// Collects the sprites of one atlas, renders them, packs them on pages and writes the pages with
// their frame table (<name>.json). One page is <name>.png; an atlas split with BeginPage writes
// <name>.1.png, <name>.2.png, ... and the table lists them, so the game decodes only the pages it
// shows. When the sprites do not fit the largest page, every sprite is drawn again smaller until
// they do. Each frame says whether it is opaque (every pixel of its rectangle at full alpha), so
// drawing can skip blending it.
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
    // Index into the pages.
    int page = 0;
    bool opaque = false;
  };

  AtlasBuilder(std::string name, int padding = 2, int maxSide = 4096);

  void Add(std::string name, Render render);
  void Add(std::string name, Render render, Border border);
  // Sprites added from here on go on a page of their own (a game shows one fruit theme and one
  // backdrop, so each gets a page).
  void BeginPage();

  // Renders and packs; false when even a much smaller drawing does not fit.
  bool Build(std::string& error);
  bool Write(const std::string& folder, std::string& error) const;

  const std::string& Name() const { return name_; }
  // The sprite names added so far, in order (known before anything is drawn).
  std::vector<std::string> SpriteNames() const;
  double Scale() const { return scale_; }
  const std::vector<Frame>& Frames() const { return frames_; }
  size_t PageCount() const { return pages_.size(); }
  const Canvas& Page(size_t index = 0) const { return pages_[index]; }
  // The file a page is written to ("FruitAtlas.png", or "FruitAtlas.3.png" when split).
  std::string PageFile(size_t index) const;
  // The sprite of a frame on its own, as drawn (for contact sheets).
  const Canvas& Sprite(size_t index) const { return sprites_[index]; }
  std::string FrameJson() const;

 private:
  struct Entry {
    std::string name;
    Render render;
    bool hasBorder = false;
    Border border{};
    int page = 0;
  };

  std::string name_;
  int padding_;
  int maxSide_;
  double scale_ = 1.0;
  std::vector<Entry> entries_;
  std::vector<Frame> frames_;
  std::vector<Canvas> sprites_;
  // The page the next sprite added goes on.
  int nextPage_ = 0;
  std::vector<Canvas> pages_;
};

}  // namespace ContentGen
