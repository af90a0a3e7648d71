// Reading the fruit atlas from the game's own bundle: the first read of an open bundle decodes
// the page (3010 x 3005 pixels); later reads of the same asset hand out the one already read.
#include <benchmark/benchmark.h>

#include "Platform/Assets/AssetBundle.h"
#include "Platform/Render/RenderAssetTypes.h"
#include "Platform/Render/SpriteAtlas.h"

namespace {

const std::string kBundle = std::string(FRUITSTACK_STREAMING_ASSETS) + "/spriteatlas";

std::shared_ptr<Platform::AssetBundle> OpenAtlasBundle() {
  Platform::RenderAssetTypes::Register();
  return Platform::AssetBundle::LoadFromFile(kBundle);
}

void BM_FruitAtlasFirstRead(benchmark::State& state) {
  for (auto _ : state) {
    auto bundle = OpenAtlasBundle();
    auto atlas = bundle ? bundle->LoadAsset<Platform::SpriteAtlas>("FruitAtlas") : nullptr;
    if (!atlas) state.SkipWithError("no fruit atlas in the bundle");
    benchmark::DoNotOptimize(atlas);
    state.PauseTiming();
    bundle->Unload();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FruitAtlasFirstRead)->Unit(benchmark::kMillisecond);

void BM_FruitAtlasRepeatRead(benchmark::State& state) {
  auto bundle = OpenAtlasBundle();
  if (!bundle || !bundle->LoadAsset<Platform::SpriteAtlas>("FruitAtlas")) state.SkipWithError("no fruit atlas");
  for (auto _ : state) benchmark::DoNotOptimize(bundle->LoadAsset<Platform::SpriteAtlas>("FruitAtlas"));
}
BENCHMARK(BM_FruitAtlasRepeatRead)->Unit(benchmark::kMicrosecond);

}  // namespace
