#include "tools/contentgen/AtlasBuilder.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/contentgen/AtlasPacker.h"
#include "tools/contentgen/PngWriter.h"

namespace ContentGen {

AtlasBuilder::AtlasBuilder(std::string name, int padding, int maxSide)
    : name_(std::move(name)), padding_(padding), maxSide_(maxSide) {}

void AtlasBuilder::Add(std::string name, Render render) {
  entries_.push_back({std::move(name), std::move(render), false, {}});
}

void AtlasBuilder::Add(std::string name, Render render, Border border) {
  entries_.push_back({std::move(name), std::move(render), true, border});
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
    if (!names.insert(e.name).second) {
      error = name_ + ": sprite " + e.name + " is added twice";
      return false;
    }
  }
  for (scale_ = 1.0; scale_ > 0.2; scale_ *= 0.9) {
    sprites_.clear();
    std::vector<AtlasPacker::Size> sizes;
    for (const Entry& e : entries_) {
      sprites_.push_back(e.render(scale_));
      sizes.push_back({sprites_.back().Width(), sprites_.back().Height()});
    }
    const AtlasPacker::Result packed = AtlasPacker(padding_, maxSide_).Pack(sizes);
    if (!packed.fits) continue;
    frames_.clear();
    page_ = Canvas(packed.width, packed.height);
    for (size_t i = 0; i < entries_.size(); ++i) {
      Frame f;
      f.name = entries_[i].name;
      f.x = packed.places[i].x;
      f.y = packed.places[i].y;
      f.w = sizes[i].w;
      f.h = sizes[i].h;
      f.hasBorder = entries_[i].hasBorder;
      for (int k = 0; k < 4; ++k) f.border[k] = static_cast<int>(std::lround(entries_[i].border[k] * scale_));
      cairo_save(page_.Cr());
      cairo_set_operator(page_.Cr(), CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(page_.Cr(), sprites_[i].Surface(), f.x, f.y);
      cairo_rectangle(page_.Cr(), f.x, f.y, f.w, f.h);
      cairo_fill(page_.Cr());
      cairo_restore(page_.Cr());
      frames_.push_back(f);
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
    if (f.hasBorder) j["border"] = {f.border[0], f.border[1], f.border[2], f.border[3]};
    frames[f.name] = j;
  }
  const nlohmann::json doc = {{"frames", frames}, {"width", page_.Width()}, {"height", page_.Height()}};
  return doc.dump(1) + "\n";
}

bool AtlasBuilder::Write(const std::string& folder, std::string& error) const {
  if (!PngWriter::Write(page_, folder + "/" + name_ + ".png", error)) return false;
  std::ofstream json(folder + "/" + name_ + ".json", std::ios::trunc);
  json << FrameJson();
  if (!json) {
    error = "could not write " + folder + "/" + name_ + ".json";
    return false;
  }
  return true;
}

}  // namespace ContentGen
