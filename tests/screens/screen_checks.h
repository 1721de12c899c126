// Shared helpers of the screen tests: small known figures, copies of the
// screen, and text drawn alone on a clean screen to compare a page against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

using Pixels = std::vector<std::uint8_t>;
using Point = std::pair<int, int>;

// A fresh headless machine and game state, with figures small enough that a
// test knows every pixel they light.
void FreshMachineWithTestFigures();

// The screen as it stands now, row by row.
Pixels CopyScreen();

struct TextAt {
  int x, y;
  std::string_view text;
  int colour;
};

// What the texts would look like drawn alone on a black screen, each with
// OutTextXY. Leaves the machine reset.
Pixels TextsAlone(std::initializer_list<TextAt> texts);

// The skill prompt's texts and markers, drawn alone.
Pixels SkillPromptTextsAlone();

inline std::uint8_t At(const Pixels& screen, int x, int y) {
  return screen[y * 640 + x];
}

// The points of colour in the rectangle, row by row.
std::vector<Point> PointsOfColour(const Pixels& screen, int colour, int x1, int y1, int x2, int y2);

// Whether the pixels of colour in the rectangle are exactly those of the
// reference in that rectangle.
bool SameColourMask(const Pixels& screen, const Pixels& reference, int colour, int x1, int y1,
                    int x2, int y2);

// Text columns (0..79) in which a pixel of colour is lit within pixel rows y1..y2.
std::vector<int> LitColumns(const Pixels& screen, int colour, int y1, int y2);

// The screen tests' fixture: a fresh machine and state with the test figures.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshMachineWithTestFigures(); }
};
