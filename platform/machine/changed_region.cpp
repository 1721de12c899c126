/*
 * Keeps a short list of rectangles covering what was drawn since the last Take. Add clips a
 * rectangle, absorbs those it touches and joins pairs while there are more than MostRects, so
 * stored rectangles never touch each other. Take hands the list over and leaves it empty.
 */
#include "platform/machine/changed_region.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/machine.h"

namespace {

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

std::int64_t Area(const ScreenRect& r) {
  return std::int64_t{r.width} * r.height;
}

// Shared edges count too: columns 0 to 9 and 10 to 19 in the same rows touch at 10.
bool Touch(const ScreenRect& a, const ScreenRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

}  // namespace

void ChangedRegion::Add(ScreenRect rect) {
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.width, ScreenWidth);
  const int y1 = std::min(rect.y + rect.height, ScreenHeight);
  if (x0 >= x1 || y0 >= y1) return;
  ScreenRect added{x0, y0, x1 - x0, y1 - y0};
  // Whatever it touches becomes part of it, until it touches nothing more.
  for (bool merged = true; merged;) {
    // The grown rectangle may now reach ones already passed over, so the search starts again.
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (!Touch(rects_[i], added)) continue;
      added = Union(rects_[i], added);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  rects_.push_back(added);
  while (rects_.size() > MostRects) {
    std::size_t bestI = 0, bestJ = 1;
    std::int64_t bestGrowth = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        // Two 10x10 squares side by side with a gap of 10 grow by 300 - 200 = 100.
        const std::int64_t growth =
            Area(Union(rects_[i], rects_[j])) - Area(rects_[i]) - Area(rects_[j]);
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    const ScreenRect joined = Union(rects_[bestI], rects_[bestJ]);
    // bestJ is the later index, so erasing it first leaves bestI valid.
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestI));
    // The joined rectangle may touch others, so it goes through the merging again.
    Add(joined);
  }
}

void ChangedRegion::AddWholeScreen() {
  rects_.assign(1, {0, 0, ScreenWidth, ScreenHeight});
}

std::vector<ScreenRect> ChangedRegion::Take() {
  std::vector<ScreenRect> taken;
  taken.swap(rects_);
  return taken;
}
