/*
 * Keeps a copy of the pixels last shown, one byte each, and compares a new frame with it row by
 * row inside the clipped rectangle. Rows that differ widen the result and are copied over, so the
 * next call compares against them.
 */
#include "platform/host/shown_screen.h"

#include <algorithm>
#include <cstring>

#include "core/machine.h"

namespace {

std::size_t At(int x, int y) {
  return static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
}

}  // namespace

void ShownScreen::ShowWhole(const std::uint8_t* pixels) {
  shown_.assign(pixels, pixels + At(0, ScreenHeight));
}

ScreenRect ShownScreen::ShowChanged(const std::uint8_t* pixels, ScreenRect drawn) {
  const int x0 = std::max(drawn.x, 0);
  const int y0 = std::max(drawn.y, 0);
  const int x1 = std::min(drawn.x + drawn.width, ScreenWidth);
  const int y1 = std::min(drawn.y + drawn.height, ScreenHeight);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  if (shown_.empty()) {
    ShowWhole(pixels);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // The bounds start inside out, so right stays below left when no row differs.
  int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* now = pixels + At(x0, y);
    std::uint8_t* was = &shown_[At(x0, y)];
    const auto width = static_cast<std::size_t>(x1 - x0);
    if (std::memcmp(now, was, width) == 0) continue;
    const auto first = std::mismatch(now, now + width, was).first - now;
    // Needs no lower limit: the row is known to differ, so the scan stops at that byte. With x0 =
    // 10 and differences at offsets 3 and 5, first is 3 and last 6, giving columns 13 to 15.
    std::size_t last = width;
    while (now[last - 1] == was[last - 1]) --last;
    left = std::min(left, x0 + static_cast<int>(first));
    right = std::max(right, x0 + static_cast<int>(last) - 1);
    top = std::min(top, y);
    bottom = y;
    std::memcpy(was, now, width);
  }
  if (right < left) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}
