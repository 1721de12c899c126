/*
 * Checks the play screen that DrawBoardView and DrawScore paint, by reading pixels back from the
 * headless machine. The fixture empties the board and picks skill 3; a test then sets the globals
 * it cares about, draws, and looks at the lit pixels. Status text is checked as lit or blank
 * columns, so the glyphs themselves are not compared. Cell contents are compared with what the
 * functions of cells.h paint on their own, which tests the choice of function and arguments.
 */
#include "view/board_view.h"

#include <functional>
#include <string>

#include "view/cells.h"
#include "view_fixture.h"

namespace {

class BoardViewTest : public ViewTest {
 protected:
  // The base set-up runs first, so the empty board and the skill chosen here are what a test
  // starts from.
  void SetUp() override {
    ViewTest::SetUp();
    for (int x = 1; x <= BoardWidth; ++x)
      for (int y = 1; y <= BoardHeight; ++y) Board[x][y] = CellEmpty;
    Skill = 3;
  }
};

// Whether text column col of the status line shows anything.
bool StatusColumnLit(int col) {
  // Text row 24 covers pixel rows 336 to 349, and a column is eight pixels wide: column 38 is x
  // 304 to 311.
  return LitIn(col * 8, 336, col * 8 + 7, 349) > 0;
}

// The status line's columns as they should look: blank where the text has blanks.
void ExpectStatusLine(const std::string& text, int firstCol, int lastCol) {
  for (int col = firstCol; col <= lastCol; ++col) {
    // Columns past the end of the text must be blank too, so a stray digit there fails the test.
    const bool wanted = col < static_cast<int>(text.size()) && text[col] != ' ';
    EXPECT_EQ(StatusColumnLit(col), wanted) << "column " << col;
  }
}

TEST_F(BoardViewTest, StatusLineColumns) {
  HighScore[3] = 0;
  HighScore[2] = 4321;  // another skill's score is not shown
  DrawBoardView();
  ExpectStatusLine("    Grimpler      Flonkard      Score           High Score     0", 0, 79);
  EXPECT_EQ(SurfaceColour(), 7);

  // DrawBoardView does not clear the screen, so without this the old 0 would stay under the last
  // digit of 65535.
  ResetHeadlessMachine(1);
  HighScore[3] = 65535;
  DrawBoardView();
  ExpectStatusLine("    Grimpler      Flonkard      Score           High Score 65535", 0, 79);
  for (int x = 0; x < ScreenWidth; ++x)
    for (int y = 336; y < ScreenHeight; ++y)
      if (PixelAt(x, y) != 0) {
        ASSERT_EQ(PixelAt(x, y), 7);
      }
}

TEST_F(BoardViewTest, TheScoreIsRewrittenInItsField) {
  DrawBoardView();
  Score = 65535;
  SetColor(3);
  DrawScore();
  ExpectStatusLine(std::string(32, ' ') + "Score 65535", 30, 44);
  EXPECT_EQ(PixelAt(0, 0), 0);
  for (int x = 304; x <= 343; ++x)
    for (int y = 336; y < ScreenHeight; ++y)
      if (PixelAt(x, y) != 0) {
        ASSERT_EQ(PixelAt(x, y), 7);
      }

  // Without the wipe, columns 38 to 41 would stay lit from 65535, where the padded 0 has blanks.
  Score = 0;
  DrawScore();  // the old digits go first
  ExpectStatusLine(std::string(32, ' ') + "Score     0", 30, 44);
  EXPECT_EQ(SurfaceFillPattern(), 0);
  EXPECT_EQ(SurfaceColour(), 7);
}

TEST_F(BoardViewTest, FramesAndNothingElseOnAnEmptyBoard) {
  DrawBoardView();
  const std::vector<std::tuple<int, int, int>> pixels = {
      // outer frame and its doublings outside
      {2, 9, 7},
      {636, 325, 7},
      {300, 9, 7},
      {300, 325, 7},
      {1, 9, 7},
      {1, 325, 7},
      {637, 9, 7},
      {637, 325, 7},
      {0, 100, 0},
      {638, 100, 0},
      {1, 8, 0},
      {1, 326, 0},
      {300, 8, 0},
      {300, 10, 0},
      {300, 326, 0},
      {3, 100, 0},
      {635, 100, 0},
      // inner frame and its doublings inside
      {4, 11, 7},
      {634, 323, 7},
      {300, 11, 7},
      {300, 323, 7},
      {4, 100, 7},
      {5, 100, 7},
      {633, 100, 7},
      {634, 100, 7},
      {5, 11, 7},
      {633, 323, 7},
      {6, 100, 0},
      {632, 100, 0},
      {300, 12, 0},
      {300, 324, 0},
      {6, 12, 0},
  };
  for (auto [x, y, colour] : pixels) EXPECT_EQ(PixelAt(x, y), colour) << x << "," << y;
  // These are the bounds of the whole 39 by 22 board: cell (1, 1) starts at (8, 14) and cell (39,
  // 22) ends at (631, 321).
  EXPECT_EQ(LitIn(8, 14, 631, 321), 0);
}

struct CellCase {
  const char* what;
  std::int16_t code;
  std::function<void()> draw;  // what the cell (12, 7) should look like
};

// The figures get different points so that a mix-up shows. The points stay within the cell,
// because the expected pixels are not cut to the board area as the board's own are.
TEST_F(BoardViewTest, EachCodeIsDrawnByItsOperation) {
  SetFigure(FigPlayerA, {{0, 0}, {1, 2}});
  SetFigure(FigPlayerB, {{2, 0}, {3, 2}});
  SetFigure(FigPlayerC, {{4, 0}, {5, 2}});
  SetFigure(FigTreasure, {{-3, 3}, {6, 12}});
  SetFigure(FigFlonkard, {{-8, 0}, {7, 13}});
  SetFigure(FigGrimpler, {{0, 5}, {-5, 9}});
  PlayerHeading = HeadingLeft;  // the level opens with him facing up all the same
  AnimFrame = 1;
  const std::vector<CellCase> cases = {
      {"a dot", CellDot, [] { DrawDot(12, 7, 3); }},
      {"a wall", CellWall, [] { DrawWallBlock(23, 7, 7); }},
      {"treasure 1", TreasureCode[1], [] { DrawTreasure(12, 7, 5); }},
      {"treasure 10", TreasureCode[10], [] { DrawTreasure(12, 7, 5); }},
      {"the player", CellPlayer, [] { DrawPlayer(12, 7, HeadingUp); }},
      {"Grimpler", CellGrimpler, [] { DrawMonster(2, 12, 7, 2); }},
      {"Flonkard", CellFlonkard, [] { DrawMonster(1, 12, 7, 6); }},
      {"empty floor", CellEmpty, [] {}},
      {"code 0", 0, [] {}},
      {"code 4", 4, [] {}},
      {"code 499", 499, [] {}},
      {"code 510", 510, [] {}},
  };
  for (const CellCase& c : cases) {
    ResetHeadlessMachine(1);
    c.draw();
    const std::set<Lit> expected = LitPixels();
    ResetHeadlessMachine(1);
    Board[12][7] = c.code;
    DrawBoardView();
    std::set<Lit> board;
    // Leaves out the frames and the status line, which the direct drawing does not paint.
    for (const Lit& p : LitPixels())
      if (p.x >= 8 && p.x <= 631 && p.y >= 14 && p.y <= 321) board.insert(p);
    EXPECT_EQ(board, expected) << c.what;
    EXPECT_EQ(SurfaceColour(), 7) << c.what;
  }
}

TEST_F(BoardViewTest, CellsAreDrawnRowByRow) {
  // A treasure point of cell (2, 1) lands on the dot of cell (1, 2): row by
  // row the dot comes later and covers it.
  SetFigure(FigTreasure, {{-16, 21}});
  // The point lands at (32 - 16, 14 + 21) = (16, 35), the middle of the dot whose cell has its
  // origin at (16, 28). Drawn column by column, the treasure would come last and win.
  Board[2][1] = TreasureCode[1];
  Board[1][2] = CellDot;
  DrawBoardView();
  EXPECT_EQ(PixelAt(16, 35), 3);
}

TEST_F(BoardViewTest, WallsAndEmptyFloorShowOnlyGreyAndTheirPattern) {
  for (int x = 1; x <= BoardWidth; ++x)
    for (int y = 1; y <= BoardHeight; ++y) Board[x][y] = (x * y) % 4 == 0 ? CellWall : CellEmpty;
  DrawBoardView();
  for (const Lit& p : LitPixels()) ASSERT_EQ(p.colour, 7) << p.x << "," << p.y;
  EXPECT_EQ(LitIn(8 * 16 - 8, 14, 8 * 16 + 7, 27) > 0, true);  // (8, 1) is a wall
  EXPECT_EQ(LitIn(16 - 8, 14, 16 + 7, 27), 0);                 // (1, 1) is not
}

}  // namespace
