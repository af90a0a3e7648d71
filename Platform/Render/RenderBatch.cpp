#include "Platform/Render/RenderBatch.h"

namespace Platform {

void RenderBatch::Switch(const std::shared_ptr<const Texture>& texture) {
  if (hasTexture_ && texture_ == texture) return;
  Flush();
  texture_ = texture;
  hasTexture_ = true;
}

void RenderBatch::AddQuad(const std::shared_ptr<const Texture>& texture, const Vertex (&corners)[4]) {
  if (clippedOut()) return;
  Switch(texture);
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void RenderBatch::AddTriangles(const std::shared_ptr<const Texture>& texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
  if (clippedOut() || vertices.empty()) return;
  Switch(texture);
  const int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (int i : indices) indices_.push_back(base + i);
}

void RenderBatch::PushClip(const Rect& clip) {
  Flush();
  clips_.push_back(clips_.empty() ? clip : clips_.back().Intersect(clip));
  renderer_.SetClip(&clips_.back());
}

void RenderBatch::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  renderer_.SetClip(clip());
}

void RenderBatch::Flush() {
  if (!indices_.empty()) renderer_.DrawTriangles(texture_.get(), vertices_, indices_);
  vertices_.clear();
  indices_.clear();
  texture_.reset();
  hasTexture_ = false;
}

}  // namespace Platform

namespace Platform {

void RenderBatch::Discard() {
  vertices_.clear();
  indices_.clear();
  clips_.clear();
  texture_.reset();
  hasTexture_ = false;
}

}  // namespace Platform
