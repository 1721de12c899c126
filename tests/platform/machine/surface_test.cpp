// Pixel facts of the drawing primitives.
#include "platform/machine/surface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/machine.h"
#include "support/testing.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of colour c on the screen.
Pixels Lit(int colour) {
  Pixels lit;
  for (int y = 0; y < ScreenHeight; ++y)
    for (int x = 0; x < ScreenWidth; ++x)
      if (PixelAt(x, y) == colour) lit.insert({x, y});
  return lit;
}

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetHeadlessMachine(); }
};

TEST_F(SurfaceTest, LineIncludesBothEndsAtAnySlope) {
  struct Case {
    int x1, y1, x2, y2;
    std::size_t length;
  } cases[] = {{10, 10, 10, 10, 1}, {0, 0, 9, 0, 10},  {5, 20, 5, 2, 19},
               {3, 3, 7, 13, 11},   {20, 5, 0, 9, 21}, {0, 0, 639, 349, 640}};
  for (const Case& c : cases) {
    ResetHeadlessMachine();
    SetColor(4);
    Line(c.x1, c.y1, c.x2, c.y2);
    Pixels lit = Lit(4);
    EXPECT_EQ(lit.size(), c.length) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_TRUE(lit.count({c.x1, c.y1}));
    EXPECT_TRUE(lit.count({c.x2, c.y2}));
  }
}

TEST_F(SurfaceTest, RectangleIsAOnePixelOutlineWithCorners) {
  SetColor(7);
  Rectangle(2, 9, 6, 12);
  Pixels lit = Lit(7);
  EXPECT_EQ(lit.size(), 14u);  // 5 + 5 across, 2 + 2 between
  for (auto corner : {std::pair{2, 9}, {6, 9}, {2, 12}, {6, 12}}) EXPECT_TRUE(lit.count(corner));
  EXPECT_FALSE(lit.count({4, 10}));
}

TEST_F(SurfaceTest, CloseDotPatternIsAnchoredToTheScreen) {
  SetFillStyle(11, 7);
  Bar(3, 1, 20, 9);  // deliberately not aligned to the 8x8 cell
  for (int y = 1; y <= 9; ++y)
    for (int x = 3; x <= 20; ++x) {
      // Rows 0x88, 0x00, 0x22, 0x00 repeating: dots at columns 0 and 4, then 2 and 6.
      bool set = (y % 4 == 0 && x % 4 == 0) || (y % 4 == 2 && x % 4 == 2);
      EXPECT_EQ(PixelAt(x, y), set ? 7 : 0) << x << "," << y;
    }
  EXPECT_EQ(PixelAt(0, 0), 0);  // outside the bar nothing changed
  EXPECT_EQ(PixelAt(24, 8), 0);
}

TEST_F(SurfaceTest, EmptyPatternClearsTheBarCornersIncluded) {
  SetFillStyle(1, 5);
  Bar(0, 0, 639, 349);
  SetFillStyle(0, 0);
  Bar(304, 336, 351, 349);
  EXPECT_EQ(PixelAt(304, 336), 0);
  EXPECT_EQ(PixelAt(351, 349), 0);
  EXPECT_EQ(PixelAt(303, 336), 5);
  EXPECT_EQ(PixelAt(352, 349), 5);
  EXPECT_EQ(PixelAt(304, 335), 5);
}

TEST_F(SurfaceTest, TextDrawsOnlySetBitsAndAdvancesEightPixels) {
  SetFillStyle(1, 1);
  Bar(0, 0, 100, 20);
  SetColor(7);
  MoveTo(8, 4);
  OutText("Hi ");
  EXPECT_EQ(SurfaceCursorX(), 8 + 24);
  EXPECT_EQ(SurfaceCursorY(), 4);
  OutText("!");
  EXPECT_EQ(SurfaceCursorX(), 8 + 32);
  Pixels grey = Lit(7);
  ASSERT_FALSE(grey.empty());
  for (auto [x, y] : grey) {
    EXPECT_GE(y, 4);
    EXPECT_LT(y, 12);
    EXPECT_TRUE((x >= 8 && x < 24) || (x >= 32 && x < 40)) << x;  // nothing for the blank
  }
  // The background between strokes stays as it was.
  EXPECT_EQ(PixelAt(8, 4 + 7), 1);
  OutTextXY(200, 100, "A");
  EXPECT_EQ(SurfaceCursorX(), 40);  // OutTextXY keeps the current position
}

TEST_F(SurfaceTest, FontHasTheCodePageSymbolsTheGameUses) {
  SetColor(15);
  for (unsigned char code : {16, 17, 30, 31, 254}) {
    ResetHeadlessMachine();
    SetColor(15);
    OutTextXY(0, 0, std::string(1, static_cast<char>(code)));
    EXPECT_GT(Lit(15).size(), 4u) << int(code);
  }
  // The right-pointing triangle is heavier on its left, the left-pointing one on its right.
  auto leftHalf = [] {
    int n = 0;
    for (auto [x, y] : Lit(15)) n += x < 4 ? 1 : -1;
    return n;
  };
  ResetHeadlessMachine();
  SetColor(15);
  OutTextXY(0, 0, "\x10");
  EXPECT_GT(leftHalf(), 0);
  ResetHeadlessMachine();
  SetColor(15);
  OutTextXY(0, 0, "\x11");
  EXPECT_LT(leftHalf(), 0);
}

TEST_F(SurfaceTest, ClearDeviceBlanksAndDrawingIsClippedAtTheEdges) {
  SetColor(3);
  Line(-5, 349, 645, 349);
  EXPECT_EQ(Lit(3).size(), 640u);
  OutTextXY(636, 346, "W");  // partly off screen: no crash, only visible pixels
  ClearDevice();
  EXPECT_TRUE(Lit(3).empty());
  EXPECT_EQ(SurfaceCursorX(), 0);
}

TEST_F(SurfaceTest, VersionGrowsWithDrawing) {
  auto before = ScreenVersion();
  Bar(0, 0, 1, 1);
  EXPECT_GT(ScreenVersion(), before);
}

}  // namespace
