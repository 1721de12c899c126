// Shared helpers of the view tests: a fresh machine and state, and the
// lit pixels of the screen.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "core/machine.h"
#include "core/state.h"
#include "support/game_test.h"
#include "support/testing.h"

struct Lit {
  int x, y, colour;
  auto operator<=>(const Lit&) const = default;
};

// Every pixel that is not background.
inline std::set<Lit> LitPixels() {
  std::set<Lit> lit;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (PixelAt(x, y) != 0) lit.insert({x, y, PixelAt(x, y)});
  return lit;
}

// Lit pixels inside a rectangle, corners included.
inline int LitIn(int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += PixelAt(x, y) != 0;
  return count;
}

inline void SetFigure(Figure& figure, std::initializer_list<FigurePoint> points) {
  figure.Count = 0;
  for (FigurePoint p : points) figure.Points[++figure.Count] = p;
}

using ViewTest = GameTest;
