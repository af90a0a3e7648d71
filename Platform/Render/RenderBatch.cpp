/*
 * Triangles collect in vertices_ and indices_ until the texture or the clip changes; Flush then
 * draws them at once or, while holding, records their range as a Held entry. EndFrame replays the
 * entries in order, clip changes included, and leaves out draws that come before the last full
 * cover. Held batches share the two arrays, so indices count from their own batch's first vertex,
 * and the arrays are emptied only after the replay.
 */
#include "Platform/Render/RenderBatch.h"

#include <algorithm>

namespace Platform {

namespace {

// Whether the two triangles at `six` are one opaque colour over the whole of a `width` x
// `height` viewport: the two halves of an upright rectangle around it, cut along a diagonal.
// Whatever the backend, each pixel then takes that colour whatever lay under it.
bool CoversViewport(std::span<const Vertex> vertices, std::span<const int> six, float width, float height) {
  const Vertex* corners[6];
  for (size_t i = 0; i < 6; ++i) {
    if (six[i] < 0 || static_cast<size_t>(six[i]) >= vertices.size()) return false;
    corners[i] = &vertices[static_cast<size_t>(six[i])];
  }
  // Colours are compared as bytes, so floats that differ by less than the rounding still count as
  // one colour.
  const Color& first = corners[0]->color;
  float x0 = corners[0]->x, x1 = x0, y0 = corners[0]->y, y1 = y0;
  for (const Vertex* v : corners) {
    if (Color::Byte(v->color.a) != 255 || Color::Byte(v->color.r) != Color::Byte(first.r) ||
        Color::Byte(v->color.g) != Color::Byte(first.g) || Color::Byte(v->color.b) != Color::Byte(first.b))
      return false;
    x0 = std::min(x0, v->x);
    x1 = std::max(x1, v->x);
    y0 = std::min(y0, v->y);
    y1 = std::max(y1, v->y);
  }
  if (!(x0 <= 0 && y0 <= 0 && x1 >= width && y1 >= height)) return false;  // NaN too
  // Corners numbered 0..3 (right adds 1, bottom 2); each triangle leaves one out, and the two
  // left out must be opposite for the halves to cover the rectangle.
  int missing[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    int seen = 0;
    for (int k = 0; k < 3; ++k) {
      const Vertex& v = *corners[t * 3 + k];
      if ((v.x != x0 && v.x != x1) || (v.y != y0 && v.y != y1)) return false;
      // A triangle on top left (0), top right (1) and bottom right (3) gives seen = 0b1011, so
      // corner 2 is the one left out.
      seen |= 1 << ((v.x == x1 ? 1 : 0) + (v.y == y1 ? 2 : 0));
    }
    // Fewer than three distinct corners is a triangle without area, which covers nothing.
    if (__builtin_popcount(static_cast<unsigned>(seen)) != 3) return false;
    missing[t] = __builtin_ctz(static_cast<unsigned>(~seen & 0xf));
  }
  // Opposite corners are 0 and 3 or 1 and 2, and both pairs XOR to 3; neighbours such as 0 and 1
  // do not.
  return (missing[0] ^ missing[1]) == 3;
}

}  // namespace

void RenderBatch::Switch(const std::shared_ptr<const Texture>& texture) {
  // A null texture_ also stands for an untextured batch, so hasTexture_ tells whether a batch is
  // open at all.
  if (hasTexture_ && texture_ == texture) return;
  Flush();
  texture_ = texture;
  hasTexture_ = true;
}

void RenderBatch::AddQuad(const std::shared_ptr<const Texture>& texture, const Vertex (&corners)[4]) {
  if (clippedOut()) return;
  Switch(texture);
  // With 8 vertices held and batchVertex_ at 4, base is 4: indices count from the batch's start,
  // not the array's.
  const int base = static_cast<int>(vertices_.size() - batchVertex_);
  vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void RenderBatch::AddTriangles(const std::shared_ptr<const Texture>& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (clippedOut() || vertices.empty()) return;
  Switch(texture);
  const int base = static_cast<int>(vertices_.size() - batchVertex_);
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
}

void RenderBatch::PushClip(const Rect& clip) {
  // What is gathered so far belongs to the old clip and must leave before the clip changes.
  Flush();
  // Each entry is stored already intersected with those below it, so PopClip only has to restore
  // the new top.
  clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
  SetRendererClip(&clips_.back());
}

void RenderBatch::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  SetRendererClip(clip());
}

void RenderBatch::SetRendererClip(const Rect* clip) {
  if (!holding_) {
    renderer_.SetClip(clip);
    return;
  }
  Held change;
  change.setsClip = true;
  change.clipped = clip != nullptr;
  // The rectangle is copied because the pointer leads into clips_, which may change before
  // EndFrame replays this entry.
  if (clip) change.clip = *clip;
  held_.push_back(std::move(change));
}

void RenderBatch::Flush() {
  if (holding_) {
    if (indices_.size() > batchIndex_) {
      Held draw;
      draw.texture = texture_;
      draw.firstVertex = batchVertex_;
      draw.vertexCount = vertices_.size() - batchVertex_;
      draw.firstIndex = batchIndex_;
      draw.indexCount = indices_.size() - batchIndex_;
      held_.push_back(std::move(draw));
      batchVertex_ = vertices_.size();
      batchIndex_ = indices_.size();
    }
  } else {
    if (!indices_.empty()) renderer_.DrawTriangles(texture_.get(), vertices_, indices_);
    vertices_.clear();
    indices_.clear();
  }
  texture_.reset();
  hasTexture_ = false;
}

void RenderBatch::BeginFrame() {
  // Runs before holding_ is set, so triangles gathered outside a frame are drawn at once.
  Flush();
  holding_ = true;
}

void RenderBatch::FindCover(size_t& held, size_t& index) const {
  held = 0;
  index = 0;
  const Rect view = renderer_.viewport();
  bool clipped = false;
  Rect clip;
  for (size_t h = 0; h < held_.size(); ++h) {
    const Held& draw = held_[h];
    if (draw.setsClip) {
      clipped = draw.clipped;
      clip = draw.clip;
      continue;
    }
    // A textured draw never counts as a cover, since only vertex colours are examined here.
    if (draw.texture) continue;
    if (clipped && !(clip.xMin() <= 0 && clip.yMin() <= 0 && clip.xMax() >= view.width && clip.yMax() >= view.height))
      continue;
    const std::span<const Vertex> vertices(vertices_.data() + draw.firstVertex, draw.vertexCount);
    const std::span<const int> indices(indices_.data() + draw.firstIndex, draw.indexCount);
    // Steps by one triangle, not two, so a cover that starts at an odd triangle is found: 9
    // indices are tried at 0 and 3.
    for (size_t i = 0; i + 6 <= indices.size(); i += 3)
      if (CoversViewport(vertices, indices.subspan(i, 6), view.width, view.height)) {
        // A later match overwrites an earlier one, so the last cover wins; with no match, 0 and 0
        // mean draw everything.
        held = h;
        index = i;
      }
  }
}

void RenderBatch::EndFrame() {
  // Must come while holding_ is still true: otherwise the last batch would be drawn ahead of the
  // held ones, with the whole shared arrays, which would then be cleared.
  Flush();
  holding_ = false;
  size_t cover = 0;
  size_t from = 0;
  FindCover(cover, from);
  for (size_t h = 0; h < held_.size(); ++h) {
    const Held& draw = held_[h];
    // Clip changes before the cover are replayed too, so that the cover and later draws meet the
    // right clip.
    if (draw.setsClip) {
      renderer_.SetClip(draw.clipped ? &draw.clip : nullptr);
      continue;
    }
    if (h < cover) continue;
    const size_t skip = h == cover ? from : 0;
    renderer_.DrawTriangles(draw.texture.get(),
                            std::span<const Vertex>(vertices_.data() + draw.firstVertex, draw.vertexCount),
                            std::span<const int>(indices_.data() + draw.firstIndex + skip, draw.indexCount - skip));
  }
  held_.clear();
  vertices_.clear();
  indices_.clear();
  batchVertex_ = 0;
  batchIndex_ = 0;
}

// Makes no call to the renderer, which is why the renderer's destructor can use it; the renderer's
// own clip stays as it was.
void RenderBatch::Discard() {
  vertices_.clear();
  indices_.clear();
  held_.clear();
  holding_ = false;
  batchVertex_ = 0;
  batchIndex_ = 0;
  clips_.clear();
  texture_.reset();
  hasTexture_ = false;
}

}  // namespace Platform
