/*
 * Gathers named draw callbacks, renders and packs them into page images, and saves these with a
 * JSON frame table. Add and BeginPage only record entries; Build does the drawing and fills
 * sprites_, frames_ and pages_, which PageFile, FrameJson and Write then read. So the order is
 * Add, Build, Write. After a successful Build, entries_, sprites_ and frames_ share one index.
 */
#include "tools/contentgen/AtlasBuilder.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/contentgen/AtlasPacker.h"
#include "tools/contentgen/PngWriter.h"

namespace ContentGen {

AtlasBuilder::AtlasBuilder(std::string name, int padding, int maxSide)
    : name_(std::move(name)), padding_(padding), maxSide_(maxSide) {}

namespace {

// Every pixel at full alpha: drawn without blending, the picture looks the same.
bool Opaque(const Canvas& sprite) {
  cairo_surface_t* surface = sprite.Surface();
  // Cairo may still hold pending drawing, so the surface is flushed before its memory is read
  // directly. The test below takes the top byte of each 32-bit pixel as alpha.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < sprite.Height(); ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < sprite.Width(); ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

}  // namespace

void AtlasBuilder::Add(std::string name, Render render) {
  entries_.push_back({std::move(name), std::move(render), false, {}, nextPage_});
}

void AtlasBuilder::Add(std::string name, Render render, Border border) {
  entries_.push_back({std::move(name), std::move(render), true, border, nextPage_});
}

void AtlasBuilder::BeginPage() {
  // Moves on only if the current page already has a sprite, so a call before the first Add, or two
  // in a row, makes no empty page. Page numbers therefore run without gaps.
  if (!entries_.empty() && entries_.back().page == nextPage_) ++nextPage_;
}

std::string AtlasBuilder::PageFile(size_t index) const {
  // The name depends on how many pages Build made. Indexes start at 0 and file numbers at 1, so
  // index 2 of a split atlas gives ".3.png".
  return pages_.size() == 1 ? name_ + ".png" : name_ + "." + std::to_string(index + 1) + ".png";
}

std::vector<std::string> AtlasBuilder::SpriteNames() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

bool AtlasBuilder::Build(std::string& error) {
  if (entries_.empty()) {
    error = name_ + ": no sprites";
    return false;
  }
  std::set<std::string> names;
  for (const Entry& e : entries_) {
    // Names must be unique because FrameJson uses them as object keys, where a second one would
    // replace the first.
    if (!names.insert(e.name).second) {
      error = name_ + ": sprite " + e.name + " is added twice";
      return false;
    }
  }
  const int pageCount = entries_.back().page + 1;
  // Tries scales 1, 0.9, 0.81 and so on, down to about 0.206: sixteen attempts at most. One scale
  // serves all pages, so a single overfull page shrinks every sprite.
  for (scale_ = 1.0; scale_ > 0.2; scale_ *= 0.9) {
    sprites_.clear();
    for (const Entry& e : entries_) sprites_.push_back(e.render(scale_));
    // Each page packed on its own; all of them must fit at this scale.
    std::vector<AtlasPacker::Result> packed(pageCount);
    std::vector<std::vector<size_t>> members(pageCount);
    // Keeps the order of adding within a page, so place k of a packing belongs to members[p][k].
    for (size_t i = 0; i < entries_.size(); ++i) members[entries_[i].page].push_back(i);
    bool fits = true;
    for (int p = 0; p < pageCount && fits; ++p) {
      std::vector<AtlasPacker::Size> sizes;
      for (size_t i : members[p]) sizes.push_back({sprites_[i].Width(), sprites_[i].Height()});
      packed[p] = AtlasPacker(padding_, maxSide_).Pack(sizes);
      fits = packed[p].fits;
    }
    if (!fits) continue;
    frames_.assign(entries_.size(), Frame{});
    pages_.clear();
    for (int p = 0; p < pageCount; ++p) {
      pages_.emplace_back(packed[p].width, packed[p].height);
      cairo_t* cr = pages_.back().Cr();
      for (size_t k = 0; k < members[p].size(); ++k) {
        const size_t i = members[p][k];
        Frame& f = frames_[i];
        f.name = entries_[i].name;
        f.page = p;
        f.x = packed[p].places[k].x;
        f.y = packed[p].places[k].y;
        f.w = sprites_[i].Width();
        f.h = sprites_[i].Height();
        f.hasBorder = entries_[i].hasBorder;
        f.opaque = Opaque(sprites_[i]);
        // Borders shrink with the sprites: 25 at scale 0.81 is 20.25 and becomes 20.
        for (int b = 0; b < 4; ++b) f.border[b] = static_cast<int>(std::lround(entries_[i].border[b] * scale_));
        cairo_save(cr);
        // SOURCE copies colour and alpha as they are instead of blending them with the page.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, sprites_[i].Surface(), f.x, f.y);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_fill(cr);
        cairo_restore(cr);
      }
    }
    return true;
  }
  error = name_ + ": the sprites do not fit a " + std::to_string(maxSide_) + " px page";
  return false;
}

std::string AtlasBuilder::FrameJson() const {
  nlohmann::json frames = nlohmann::json::object();
  for (const Frame& f : frames_) {
    nlohmann::json j = {{"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}, {"pivotX", 0.5}, {"pivotY", 0.5}};
    // Optional keys are left out when they don't apply, so a reader has to treat a missing border,
    // opaque or page as none, false and 0.
    if (f.hasBorder) j["border"] = {f.border[0], f.border[1], f.border[2], f.border[3]};
    if (f.opaque) j["opaque"] = true;
    if (pages_.size() > 1) j["page"] = f.page;
    frames[f.name] = j;
  }
  nlohmann::json doc = {{"frames", frames}};
  if (pages_.size() == 1) {
    doc["width"] = pages_.front().Width();
    doc["height"] = pages_.front().Height();
  } else {
    nlohmann::json pages = nlohmann::json::array();
    for (size_t p = 0; p < pages_.size(); ++p)
      pages.push_back({{"file", PageFile(p)}, {"width", pages_[p].Width()}, {"height", pages_[p].Height()}});
    doc["pages"] = pages;
  }
  return doc.dump(1) + "\n";
}

bool AtlasBuilder::Write(const std::string& folder, std::string& error) const {
  for (size_t p = 0; p < pages_.size(); ++p)
    if (!PngWriter::Write(pages_[p], folder + "/" + PageFile(p), error)) return false;
  std::ofstream json(folder + "/" + name_ + ".json", std::ios::trunc);
  json << FrameJson();
  if (!json) {
    error = "could not write " + folder + "/" + name_ + ".json";
    return false;
  }
  return true;
}

}  // namespace ContentGen
