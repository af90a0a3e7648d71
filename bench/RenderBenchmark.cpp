// Large sprites drawn by SDL's software renderer (headless screenshots, and the window on a
// machine without a GPU): what cutting the triangles too large for its rasteriser costs.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Platform/Render/SoftwareRenderer.h"
#include "Platform/Render/TriangleSplitter.h"

namespace {

using Platform::Color;
using Platform::Texture;
using Platform::Vertex;

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 2340;

// An opaque white page of `width` x `height`.
std::shared_ptr<Texture> Page(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
  return Texture::FromPixels("page", width, height, std::move(rgba));
}

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

// A 9-sliced panel (border 84) whose centre is stretched to 860 x 1220, laid out as the canvas
// lays it out: rows from the bottom, each cell cut along the diagonal SDL cannot copy.
Mesh Panel(float spriteX, float spriteY, float pageWidth, float pageHeight) {
  const float xs[4] = {26, 110, 970, 1054};
  const float ys[4] = {1874, 1790, 570, 486};
  const float us[4] = {spriteX, spriteX + 84, spriteX + 156, spriteX + 240};
  const float vs[4] = {spriteY + 240, spriteY + 156, spriteY + 84, spriteY};
  Mesh mesh;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      mesh.vertices.push_back({xs[x], ys[y], Color::White(), us[x] / pageWidth, vs[y] / pageHeight});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      const int i = y * 4 + x;
      for (int k : {i, i + 1, i + 5, i, i + 5, i + 4}) mesh.indices.push_back(k);
    }
  return mesh;
}

// 200 small sprites turned a little (so none is a plain rectangle copy): none needs cutting.
Mesh SmallSprites() {
  Mesh mesh;
  for (int n = 0; n < 200; ++n) {
    const float cx = 60 + static_cast<float>(n % 10) * 100, cy = 60 + static_cast<float>(n / 10) * 110;
    const float c = std::cos(0.2f) * 50, s = std::sin(0.2f) * 50;
    const int base = static_cast<int>(mesh.vertices.size());
    const std::array<std::array<float, 4>, 4> corners{
        {{-c + s, -s - c, 0, 0}, {c + s, s - c, 1, 0}, {c - s, s + c, 1, 1}, {-c - s, -s + c, 0, 1}}};
    for (const auto& k : corners)
      mesh.vertices.push_back(
          {cx + k[0], cy + k[1], Color::White(), (962 + 240 * k[2]) / 1690, (142 + 240 * k[3]) / 1600});
    for (int k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + k);
  }
  return mesh;
}

// /0: the panel's sprite at the corner of a small page, where the whole triangles fit and go to
// SDL as they are; /1: at its place in the UI atlas (1690 x 1600), where they are cut.
void BM_SoftwareStretchedPanel(benchmark::State& state) {
  const bool atlas = state.range(0) != 0;
  const auto page = atlas ? Page(1690, 1600) : Page(240, 240);
  const Mesh panel = atlas ? Panel(962, 142, 1690, 1600) : Panel(0, 0, 240, 240);
  Platform::SoftwareRenderer renderer(kScreenWidth, kScreenHeight);
  renderer.Clear(Color::Black());
  renderer.DrawTriangles(page.get(), panel.vertices, panel.indices);
  renderer.Present();
  const long before = AllocationCount();
  long frames = 0;
  for (auto _ : state) {
    renderer.Clear(Color::Black());
    renderer.DrawTriangles(page.get(), panel.vertices, panel.indices);
    renderer.Present();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_SoftwareStretchedPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The cutting alone of the panel above.
void BM_CutStretchedPanel(benchmark::State& state) {
  const Mesh panel = Panel(962, 142, 1690, 1600);
  Platform::TriangleSplitter splitter;
  splitter.Split(panel.vertices, panel.indices, 1690, 1600, kScreenWidth, kScreenHeight);
  const long before = AllocationCount();
  long calls = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(splitter.Split(panel.vertices, panel.indices, 1690, 1600, kScreenWidth, kScreenHeight));
    ++calls;
  }
  state.counters["pieces"] = static_cast<double>(splitter.indices().size() / 3);
  state.counters["allocs_per_call"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(calls);
}
BENCHMARK(BM_CutStretchedPanel)->Unit(benchmark::kMicrosecond);

// 200 small sprites drawn, and the check that finds nothing to cut in them.
void BM_SoftwareSmallSprites(benchmark::State& state) {
  const auto page = Page(1690, 1600);
  const Mesh sprites = SmallSprites();
  Platform::SoftwareRenderer renderer(kScreenWidth, kScreenHeight);
  for (auto _ : state) {
    renderer.Clear(Color::Black());
    renderer.DrawTriangles(page.get(), sprites.vertices, sprites.indices);
    renderer.Present();
  }
}
BENCHMARK(BM_SoftwareSmallSprites)->Unit(benchmark::kMillisecond);

void BM_CheckSmallSprites(benchmark::State& state) {
  const Mesh sprites = SmallSprites();
  Platform::TriangleSplitter splitter;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        splitter.Split(sprites.vertices, sprites.indices, 1690, 1600, kScreenWidth, kScreenHeight));
}
BENCHMARK(BM_CheckSmallSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
