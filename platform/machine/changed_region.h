// The parts of the screen drawn into since a front end last looked: a few
// rectangles, so that a front end presents what changed and no more.
#pragma once

#include <vector>

// x, y top-left, in screen pixels.
struct ScreenRect {
  int x, y, width, height;
};

class ChangedRegion {
 public:
  // More rectangles than this are merged, the two that grow least first.
  static constexpr std::size_t MostRects = 8;

  void Add(ScreenRect rect);  // clipped to the screen; empty ones are dropped
  void AddWholeScreen();
  std::vector<ScreenRect> Take();

 private:
  std::vector<ScreenRect> rects_;
};
