/*
 * Checks the cell drawing functions one at a time, by comparing the lit pixels of the headless
 * screen with the expected ones. Cell (x, y) has its figure origin at (16x, 14y) and reaches from
 * eight pixels left of it to seven right, fourteen rows down. Tests that draw several cases reset
 * the machine before each, since the comparison takes in the whole screen.
 */
#include "view/cells.h"

#include "view_fixture.h"

namespace {

using CellsTest = ViewTest;

TEST_F(CellsTest, TextCursorIsOnTheEightByFourteenGrid) {
  TextCursor(4, 24);
  EXPECT_EQ(SurfaceCursorX(), 32);
  EXPECT_EQ(SurfaceCursorY(), 336);
  TextCursor(0, 0);
  EXPECT_EQ(SurfaceCursorX(), 0);
  EXPECT_EQ(SurfaceCursorY(), 0);
}

// Cell (6, 7) has its origin at (96, 98), so the dot covers columns 95 to 97 and rows 98 + 6 to 98
// + 8.
TEST_F(CellsTest, ADotIsThreeByThreeAroundTheCellCentre) {
  SetColor(7);
  DrawDot(6, 7, 3);
  std::set<Lit> expected;
  for (int y = 104; y <= 106; ++y)
    for (int x = 95; x <= 97; ++x) expected.insert({x, y, 3});
  EXPECT_EQ(LitPixels(), expected);
  EXPECT_EQ(SurfaceColour(), 7);
}

struct BlockCase {
  int col, y;
  int x1, y1, x2, y2;
};

TEST_F(CellsTest, AWallBlockFillsItsRectangleWithTheScreensDotPattern) {
  // The same pattern over the whole screen tells which pixels it sets.
  SetFillStyle(11, 7);
  Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
  // Cutting rectangles out of this works because the pattern is fixed to the screen, not to the
  // bar's corner.
  const std::set<Lit> whole = LitPixels();
  const std::vector<BlockCase> cases = {
      {2 * 39 - 1, 22, 616, 308, 631, 321},  // the bottom-right board cell
      {1, 1, 8, 14, 23, 27},                 // the top-left one
      {2, 1, 16, 14, 31, 27},                // a text column, not a board column
  };
  for (const BlockCase& c : cases) {
    ResetHeadlessMachine(1);
    DrawWallBlock(c.col, c.y, 7);
    std::set<Lit> expected;
    for (const Lit& p : whole)
      if (p.x >= c.x1 && p.x <= c.x2 && p.y >= c.y1 && p.y <= c.y2) expected.insert(p);
    EXPECT_EQ(LitPixels(), expected) << "column " << c.col;
    // With an empty pattern, two empty sets would compare equal above.
    EXPECT_GT(expected.size(), 0u);
    EXPECT_LT(expected.size(), 16u * 14u);  // close dots, not solid
    EXPECT_EQ(SurfaceFillPattern(), 11);
    EXPECT_EQ(SurfaceFillColour(), 7);
    EXPECT_EQ(SurfaceColour(), 7);
  }
}

TEST_F(CellsTest, ClearCellEmptiesExactlyTheCellRectangle) {
  SetFillStyle(1, 4);
  Bar(0, 0, ScreenWidth - 1, ScreenHeight - 1);
  ClearCell(1, 1);
  EXPECT_EQ(LitIn(8, 14, 23, 27), 0);
  // These four probes sit one pixel outside the cell's left, right, top and bottom edges and must
  // keep the fill.
  EXPECT_EQ(PixelAt(7, 14), 4);
  EXPECT_EQ(PixelAt(24, 27), 4);
  EXPECT_EQ(PixelAt(8, 13), 4);
  EXPECT_EQ(PixelAt(23, 28), 4);
  EXPECT_EQ(SurfaceFillPattern(), 0);
  EXPECT_EQ(SurfaceFillColour(), 0);
}

TEST_F(CellsTest, FiguresArePlottedFromTheFigureOrigin) {
  SetFigure(FigTreasure, {{0, 0}, {-8, 13}, {7, 0}, {9, -2}});
  DrawTreasure(3, 2, 5);
  // Points outside the cell are drawn where their offsets put them.
  const std::set<Lit> expected = {{48, 28, 5}, {40, 41, 5}, {55, 28, 5}, {57, 26, 5}};
  EXPECT_EQ(LitPixels(), expected);
  EXPECT_EQ(SurfaceColour(), 7);
}

TEST_F(CellsTest, AnEmptyFigureDrawsNothing) {
  // A point waits in slot 1, so it is the count that keeps it from being drawn. The negative count
  // below ends the plotting loop before its first step too.
  FigTreasure.Count = 0;
  FigTreasure.Points[1] = {0, 0};
  DrawTreasure(3, 2, 5);
  FigGrimpler.Count = -3;
  DrawMonster(2, 3, 2, 2);
  EXPECT_TRUE(LitPixels().empty());
  EXPECT_EQ(SurfaceColour(), 7);
}

TEST_F(CellsTest, MonstersByKind) {
  SetFigure(FigGrimpler, {{1, 1}});
  SetFigure(FigFlonkard, {{2, 2}});
  const std::vector<std::tuple<int, int, Lit>> cases = {
      {2, 2, {17, 15, 2}},  // Grimpler
      {1, 6, {18, 16, 6}},  // Flonkard
      {3, 4, {18, 16, 4}},  // any other kind is Flonkard
      {0, 4, {18, 16, 4}},
  };
  for (auto [kind, colour, lit] : cases) {
    ResetHeadlessMachine(1);
    DrawMonster(kind, 1, 1, colour);
    EXPECT_EQ(LitPixels(), std::set<Lit>{lit}) << "kind " << kind;
    EXPECT_EQ(SurfaceColour(), 7) << "kind " << kind;
  }
}

struct PlayerCase {
  int heading;
  int animFrame;
  Lit lit;
};

// Pose A has one point at (0, 1), B at (3, 5), C at (-8, 2); cell (5, 5)
// has its origin at (80, 70).
TEST_F(CellsTest, PlayerPoseByHeadingAndFrame) {
  SetFigure(FigPlayerA, {{0, 1}});
  SetFigure(FigPlayerB, {{3, 5}});
  SetFigure(FigPlayerC, {{-8, 2}});
  // Frame -3 leaves remainder -1, which is not zero, so the pose is C: facing right, its point
  // lands at 80 - 8 = 72. Frame -32768, the lowest 16-bit value, is even and gives B, mirrored to
  // 80 - 3 = 77 when facing left.
  const std::vector<PlayerCase> cases = {
      {HeadingUp, 0, {80, 71, 1}},        {HeadingUp, 1, {80, 71, 1}},
      {HeadingDown, -3, {80, 71, 1}},     {HeadingRight, 0, {83, 75, 1}},
      {HeadingRight, 1, {72, 72, 1}},     {HeadingRight, -2, {83, 75, 1}},
      {HeadingRight, -3, {72, 72, 1}},    {HeadingLeft, 0, {77, 75, 1}},
      {HeadingLeft, 7, {88, 72, 1}},      {HeadingLeft, -1, {88, 72, 1}},
      {HeadingLeft, -32768, {77, 75, 1}}, {9, 0, {83, 75, 1}},  // any other heading faces right
  };
  for (const PlayerCase& c : cases) {
    ResetHeadlessMachine(1);
    AnimFrame = static_cast<std::int16_t>(c.animFrame);
    DrawPlayer(5, 5, c.heading);
    EXPECT_EQ(LitPixels(), std::set<Lit>{c.lit})
        << "heading " << c.heading << " frame " << c.animFrame;
    EXPECT_EQ(SurfaceColour(), 7);
  }
}

TEST_F(CellsTest, TheLeftFacingPlayerIsMirroredAboutTheOriginColumn) {
  // Pose B needs an even AnimFrame, which this test takes as the fixture leaves it. With the
  // origin at (96, 98), Dx 3 goes to 93 and Dx 7 to 89.
  SetFigure(FigPlayerB, {{3, 5}, {-8, 0}, {7, 13}});
  DrawPlayer(6, 7, HeadingLeft);
  // Dx -8 lands one pixel right of the cell.
  const std::set<Lit> expected = {{93, 103, 1}, {104, 98, 1}, {89, 111, 1}};
  EXPECT_EQ(LitPixels(), expected);
}

}  // namespace
