#pragma once
#include <cstddef>
#include <vector>

namespace ContentGen {

// Places rectangles on one atlas page without overlap (MaxRects, best short side fit), keeping
// `padding` transparent pixels between neighbours, and picks the page width that wastes least.
class AtlasPacker {
 public:
  struct Size {
    int w = 0;
    int h = 0;
  };
  struct Place {
    int x = 0;
    int y = 0;
  };
  struct Result {
    bool fits = false;
    int width = 0;
    int height = 0;
    std::vector<Place> places;  // in the order of the sizes given
  };

  AtlasPacker(int padding, int maxSide);

  Result Pack(const std::vector<Size>& sizes) const;

 private:
  struct Rect {
    int x, y, w, h;
  };
  Result PackInto(const std::vector<Size>& sizes, const std::vector<int>& order, int binWidth) const;

  int padding_;
  int maxSide_;
};

}  // namespace ContentGen
