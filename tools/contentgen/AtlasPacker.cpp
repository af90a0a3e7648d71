/*
 * Packs rectangles by trying a series of page widths and keeping the best outcome. Pack sorts the
 * pieces once, then runs PackInto for each candidate width; PackInto places them one at a time
 * into a list of free rectangles. Pieces are handled through their indexes, so places come back in
 * the caller's order although packing follows the sorted one. A result with fits set to false
 * means that no tried width worked.
 */
#include "tools/contentgen/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace ContentGen {

AtlasPacker::AtlasPacker(int padding, int maxSide) : padding_(padding), maxSide_(maxSide) {}

AtlasPacker::Result AtlasPacker::Pack(const std::vector<Size>& sizes) const {
  std::vector<int> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // Big pieces first; ties keep the given order, so the layout never depends on the sort.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    // The longer side decides before the area does: a 100 x 10 strip goes ahead of a 60 x 60
    // square.
    const int sa = std::max(sizes[a].w, sizes[a].h), sb = std::max(sizes[b].w, sizes[b].h);
    if (sa != sb) return sa > sb;
    return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
  });
  long long area = 0;
  int widest = 1;
  for (const Size& s : sizes) {
    area += static_cast<long long>(s.w + padding_) * (s.h + padding_);
    widest = std::max(widest, s.w);
  }
  std::vector<int> widths;
  // Steps are 16 wide at first and grow with the width: 64, 80, 96 and so on, but 480 is followed
  // by 500.
  for (int width = std::max(64, widest); width < maxSide_; width += std::max(16, width / 24)) widths.push_back(width);
  widths.push_back(maxSide_);
  Result best;
  long long bestArea = LLONG_MAX;
  for (const int width : widths) {
    if (width < widest || static_cast<long long>(width) * maxSide_ < area) continue;
    Result r = PackInto(sizes, order, width);
    if (!r.fits) continue;
    const long long a = static_cast<long long>(r.width) * r.height;
    // Prefer less area; among near-equals, the squarer page.
    const bool better = !best.fits || a * 50 < bestArea * 49 ||
                        (a * 50 <= bestArea * 51 && std::abs(r.width - r.height) < std::abs(best.width - best.height));
    // An area more than 2% smaller wins outright. Against a best of 10000, 9799 wins at once,
    // while 10200 wins only if its sides are closer in length.
    if (better) {
      bestArea = a;
      best = std::move(r);
    }
  }
  return best;
}

AtlasPacker::Result AtlasPacker::PackInto(const std::vector<Size>& sizes, const std::vector<int>& order,
                                          int binWidth) const {
  Result result;
  result.places.resize(sizes.size());
  // Each piece takes its size plus the padding; the bin grows by the padding so the last column and
  // row need none.
  std::vector<Rect> free = {{0, 0, binWidth + padding_, maxSide_ + padding_}};
  int usedW = 0, usedH = 0;
  for (const int index : order) {
    const int w = sizes[index].w + padding_, h = sizes[index].h + padding_;
    int bestShort = INT_MAX, bestLong = INT_MAX;
    // A width of 0 marks that no place has been found yet.
    Rect chosen{0, 0, 0, 0};
    for (const Rect& f : free) {
      if (f.w < w || f.h < h) continue;
      const int dw = f.w - w, dh = f.h - h;
      const int shortSide = std::min(dw, dh), longSide = std::max(dw, dh);
      // Lower first keeps the page short; then best short side fit.
      const int score = f.y * 4 + shortSide;
      // Despite its name, bestShort holds the combined score. A spot at y 0 with 30 to spare
      // scores 30 and beats a perfect fit at y 10, which scores 40.
      if (score < bestShort || (score == bestShort && longSide < bestLong)) {
        bestShort = score;
        bestLong = longSide;
        chosen = {f.x, f.y, w, h};
      }
    }
    // One piece without a place fails the whole width.
    if (chosen.w == 0) return Result{};
    result.places[index] = {chosen.x, chosen.y};
    usedW = std::max(usedW, chosen.x + sizes[index].w);
    usedH = std::max(usedH, chosen.y + sizes[index].h);
    // Split every free rectangle the new piece overlaps.
    std::vector<Rect> next;
    next.reserve(free.size() * 2);
    for (const Rect& f : free) {
      const bool overlaps =
          chosen.x < f.x + f.w && chosen.x + chosen.w > f.x && chosen.y < f.y + f.h && chosen.y + chosen.h > f.y;
      if (!overlaps) {
        next.push_back(f);
        continue;
      }
      // The strips left over may overlap each other. Placing 30 x 20 in the corner of a free 100 x
      // 100 leaves a 70 x 100 strip on the right and a 100 x 80 strip below.
      if (chosen.x > f.x) next.push_back({f.x, f.y, chosen.x - f.x, f.h});
      if (chosen.x + chosen.w < f.x + f.w)
        next.push_back({chosen.x + chosen.w, f.y, f.x + f.w - chosen.x - chosen.w, f.h});
      if (chosen.y > f.y) next.push_back({f.x, f.y, f.w, chosen.y - f.y});
      if (chosen.y + chosen.h < f.y + f.h)
        next.push_back({f.x, chosen.y + chosen.h, f.w, f.y + f.h - chosen.y - chosen.h});
    }
    // Drop free rectangles contained in others.
    free.clear();
    for (size_t i = 0; i < next.size(); ++i) {
      bool contained = false;
      for (size_t j = 0; j < next.size() && !contained; ++j) {
        if (i == j) continue;
        const Rect& a = next[i];
        const Rect& b = next[j];
        const bool inside = a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
        // Of two identical rectangles keep the first.
        contained = inside && !(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && i < j);
      }
      if (!contained) free.push_back(next[i]);
    }
  }
  result.fits = usedW <= maxSide_ && usedH <= maxSide_;
  result.width = usedW;
  result.height = usedH;
  return result;
}

}  // namespace ContentGen
