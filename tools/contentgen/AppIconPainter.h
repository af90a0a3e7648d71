#pragma once
#include <string>
#include <vector>

#include "tools/contentgen/Canvas.h"

namespace ContentGen {

// The program's icon for the desktop's menus: the classic watermelon over a cherry on a rounded
// sky-blue tile, drawn afresh at each size so small icons stay crisp.
class AppIconPainter {
 public:
  // The sizes of the freedesktop icon theme's usual folders (hicolor/NxN/apps).
  static const std::vector<int>& Sizes();
  static Canvas Paint(int side);
  // Writes <folder>/<N>x<N>/apps/fruitstack.png for every size; false with `error` on failure.
  static bool WriteAll(const std::string& folder, std::string& error);
};

}  // namespace ContentGen
