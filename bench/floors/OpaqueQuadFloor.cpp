// The floor of a drawn frame: one opaque textured quad over the whole screen (a picture
// stretched to it, drawn without blending) on SDL's software renderer, the renderer the
// headless screenshots use.
//
//   opaque_quad_floor PNG WIDTH HEIGHT FRAMES    prints CPU ns per frame (clear, draw, present)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
double CpuNanoseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: opaque_quad_floor PNG WIDTH HEIGHT FRAMES\n");
    return 2;
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const int frames = std::atoi(argv[4]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "opaque_quad_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_Load(argv[1]);
  SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
  SDL_Texture* texture = renderer && picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
  if (!texture || frames <= 0) {
    std::fprintf(stderr, "opaque_quad_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const auto frame = [&] {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  };
  frame();  // the first draw converts the texture
  const double start = CpuNanoseconds();
  for (int i = 0; i < frames; ++i) frame();
  std::printf("%.0f\n", (CpuNanoseconds() - start) / frames);
  SDL_Quit();
  return 0;
}
