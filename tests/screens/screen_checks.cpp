/*
 * Puts the machine into a known state and turns its screen into values that can be compared: whole
 * copies, lists of points, masks of one colour and lists of lit text columns. Reference pictures
 * are drawn by the machine's own text routine after a reset, so a test has to copy its own screen
 * before it asks for one. Rectangles and row ranges include both ends.
 */
#include "screen_checks.h"

#include "core/machine.h"
#include "core/state.h"
#include "platform/machine/surface.h"
#include "support/testing.h"

namespace {

// The count is raised before it is used as the index, so the points start at 1 and entry 0 is left
// alone.
void SetFigure(Figure& figure, std::initializer_list<FigurePoint> points) {
  figure.Count = 0;
  for (const FigurePoint& p : points) figure.Points[++figure.Count] = p;
}

}  // namespace

void FreshMachineWithTestFigures() {
  ResetHeadlessMachine();
  ResetGameState();
  SetFigure(FigPlayerA, {{0, 0}});
  // The second point lies on the left edge of the cell, so that a mirrored
  // walker reaches one pixel past its cell.
  SetFigure(FigPlayerB, {{3, 5}, {-8, 0}});
  SetFigure(FigPlayerC, {{2, 5}, {-8, 1}});
  SetFigure(FigTreasure, {{0, 7}});
  SetFigure(FigGrimpler, {{1, 3}});
  SetFigure(FigFlonkard, {{-1, 3}});
}

Pixels CopyScreen() {
  const std::uint8_t* pixels = ScreenPixels();
  return Pixels(pixels, pixels + ScreenWidth * ScreenHeight);
}

Pixels TextsAlone(std::initializer_list<TextAt> texts) {
  ResetHeadlessMachine();
  for (const TextAt& t : texts) {
    SetColor(t.colour);
    OutTextXY(t.x, t.y, t.text);
  }
  // Copied before the second reset, which blacks the screen again.
  Pixels reference = CopyScreen();
  ResetHeadlessMachine();
  return reference;
}

std::vector<Point> PointsOfColour(const Pixels& screen, int colour, int x1, int y1, int x2,
                                  int y2) {
  std::vector<Point> points;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (At(screen, x, y) == colour) points.emplace_back(x, y);
  return points;
}

bool SameColourMask(const Pixels& screen, const Pixels& reference, int colour, int x1, int y1,
                    int x2, int y2) {
  // A pixel lit on one side only ends the comparison, whichever side it is; differences between
  // two other colours do not count.
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if ((At(screen, x, y) == colour) != (At(reference, x, y) == colour)) return false;
  return true;
}

std::vector<int> LitColumns(const Pixels& screen, int colour, int y1, int y2) {
  std::vector<int> columns;
  for (int col = 0; col < 80; ++col) {
    bool lit = false;
    // A text column is 8 pixels wide, so column 3 covers x 24 to 31. Both loops stop at the first
    // lit pixel.
    for (int y = y1; y <= y2 && !lit; ++y)
      for (int x = col * 8; x < col * 8 + 8 && !lit; ++x) lit = At(screen, x, y) == colour;
    if (lit) columns.push_back(col);
  }
  return columns;
}

Pixels SkillPromptTextsAlone() {
  return TextsAlone({{40, 280, "Please enter a skill level :", 7},
                     {40, 294, "  ( 1 to 9 ) ", 7},
                     {40, 308, "  1 : Beginner ", 7},
                     {40, 322, "  9 : Expert", 7},
                     {304, 280, "<", 7},
                     {584, 280, ">", 7}});
}
