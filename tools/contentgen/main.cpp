// contentgen: draws the game's sprites and synthesizes its clips into a folder at build time.
//   contentgen --out DIR --font FILE [--contact DIR] [--threads N]
//   contentgen --app-icons DIR   (the program's desktop icons at the usual sizes)
//   contentgen --giftwall DIR --font FILE   (the sample gift wall's icons and posters)
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/contentgen/AppIconPainter.h"
#include "tools/contentgen/ContentGenerator.h"
#include "tools/contentgen/GiftwallSamplePainter.h"

int main(int argc, char** argv) {
  std::string out, contact, font, icons, giftwall;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--out") {
      out = argv[i + 1];
    } else if (key == "--contact") {
      contact = argv[i + 1];
    } else if (key == "--app-icons") {
      icons = argv[i + 1];
    } else if (key == "--giftwall") {
      giftwall = argv[i + 1];
    } else if (key == "--font") {
      font = argv[i + 1];
    } else if (key == "--threads") {
      threads = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "contentgen: unknown option %s\n", key.c_str());
      return 2;
    }
  }
  if (!icons.empty()) {
    std::string error;
    const bool ok = ContentGen::AppIconPainter::WriteAll(icons, error);
    cairo_debug_reset_static_data();
    if (!ok) std::fprintf(stderr, "contentgen: %s\n", error.c_str());
    return ok ? 0 : 1;
  }
  if (!giftwall.empty() && !font.empty()) {
    std::string error;
    const bool ok = ContentGen::GiftwallSamplePainter::WriteAll(giftwall, font, error);
    cairo_debug_reset_static_data();
    if (!ok) std::fprintf(stderr, "contentgen: %s\n", error.c_str());
    return ok ? 0 : 1;
  }
  if (out.empty() || font.empty()) {
    std::fprintf(
        stderr,
        "usage: contentgen --out DIR --font FILE [--contact DIR] [--threads N] | --app-icons DIR | --giftwall DIR --font FILE\n");
    return 2;
  }
  std::string error;
  const bool ok = ContentGen::ContentGenerator(out, contact, font, threads < 1 ? 1 : threads).Run(error);
  // Drop Cairo's caches (fonts included) so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  if (!ok) {
    std::fprintf(stderr, "contentgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
